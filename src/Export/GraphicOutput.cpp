/*
 * Runs each export as a chain of callbacks that starts in Begin and leaves through End, whether it
 * succeeds, fails or is cancelled. The waiting steps are bound to `work`, so resetting that owner
 * is what stops the chain. RenderCanvas, EncodeJPEGAsync and WriteFile serve both the JPEG and the
 * PDF path. One export has to end before the next begins, as the target file, the callback and
 * `work` exist only once.
 */
#include "Export/GraphicOutput.h"

#include "Core/Document.h"
#include "Core/Pages.h"
#include "Pictures/NativeImage.h"
#include "Platform/Host.h"
#include "Platform/JpegEncoder.h"
#include "Platform/SafeFile.h"

namespace {

constexpr JpegEncoder::Settings desktopEncoding{.quality = 90, .blocksPerStep = 300};
constexpr double nativeQuality = 0.8;

} // namespace

GraphicOutput::GraphicOutput(Document& theDoc)
    : theDoc(theDoc),
      progressBox(theDoc, Bind([this] { End(OutputResult::Cancelled); }),
                  Bind([this] { End(OutputResult::Displaced); })) {}

GraphicOutput::~GraphicOutput() = default;

void GraphicOutput::MakeJPEGFile(const QString& file, MakeCallback callback) {
    theDoc.Trace();
    Begin(file, std::move(callback));
    theDoc.pages->SetCurrentPage(Pages::masterPage);
    const QImage bitmap = RenderCanvas(Framing::Full);
    // The bitmap no longer needs the master page, so the user's page returns before the encoding
    // starts.
    theDoc.pages->RestoreCurrentPage();
    if (bitmap.isNull())
        return End(OutputResult::NothingToDraw);

    progressBox.Show("Rendering JPG", "Rendering High-Res JPG");
    EncodeJPEGAsync(bitmap, work->Bind([this](const QByteArray& jpeg) { WriteFile(jpeg); }));
}

void GraphicOutput::Begin(const QString& file, MakeCallback callback) {
    targetFile = file;
    makeCallback = std::move(callback);
    work = std::make_unique<Owner>();
    theDoc.pages->SaveCurrentPage();
}

QImage GraphicOutput::RenderCanvas(Framing framing) {
    theDoc.Trace();
    return RenderDiagram(*theDoc.canvas, framing);
}

void GraphicOutput::EncodeJPEGAsync(const QImage& bitmap, Callback<void(const QByteArray&)> success) {
    theDoc.Trace();
    const EncodedCallback finished = work->Bind([this, success](const std::optional<QByteArray>& jpeg) {
        asyncEncoder.reset();
        if (jpeg)
            success(*jpeg);
        else
            End(OutputResult::EncodeFailed);
    });

    // The native encoder reports no fractions here, so the bar is set to full at once.
    // JpegEncoder, used on the desktop and wherever the native one is unsupported, moves the bar
    // through `progress`.
    if (!theDoc.desktopVersion && theDoc.nativeImage->IsSupported()) {
        progressBox.SetProgress(1);
        theDoc.nativeImage->EncodeASync(bitmap, nativeQuality, finished);
    } else {
        const auto progress = Bind([this](double fraction) { progressBox.SetProgress(fraction); });
        asyncEncoder = std::make_unique<JpegEncoder>(theDoc.host.GetClock(), bitmap, desktopEncoding,
                                                     progress, finished);
    }
}

void GraphicOutput::WriteFile(const QByteArray& bytes) {
    theDoc.Trace();
    // Write yields a true value on failure, hence the order of the two results.
    End(SafeFile::Write(targetFile, bytes) ? OutputResult::WriteFailed : OutputResult::Written);
}

void GraphicOutput::End(OutputResult result) {
    theDoc.Trace();
    // Goes first, so that no late result can start another step while the rest is taken down.
    work.reset();
    asyncEncoder.reset();
    theDoc.nativeImage->CancelEncode();
    progressBox.Close();
    PDFRenderingCleanup();
    // Emptied before the call and called last: nothing here touches the object once the receiver
    // has control.
    std::exchange(makeCallback, {})(result);
}
