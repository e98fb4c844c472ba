// The PDF: each diagram page is shown, rendered and kept as a JPEG in the cache folder, so that only one
// bitmap exists at a time. The document is then assembled in one go.

#include "Export/GraphicOutput.h"

#include "Canvas/Canvas.h"
#include "Core/Document.h"
#include "Core/FileEssentials.h"
#include "Core/Pages.h"
#include "Core/Preferences.h"
#include "Core/SceneSettings.h"
#include "Core/ScreenInteraction.h"
#include "Export/ShotTable.h"
#include "Platform/Clock.h"
#include "Platform/Host.h"
#include "Platform/PdfWriter.h"
#include "Platform/SafeFile.h"

#include <QLocale>

namespace {

// Points.
constexpr QSize landscapeA4(842, 595);
constexpr double pageMargin = 36;
constexpr double captionSize = 16;
constexpr double captionLeft = 0.03 * landscapeA4.width();
constexpr double captionWidth = landscapeA4.width() - 2 * captionLeft;
constexpr double headerBaseline = 0.06 * landscapeA4.height();
constexpr double footerBaseline = 0.96 * landscapeA4.height();
constexpr QRectF pageRect(QPointF(), landscapeA4);
constexpr QSizeF largestDiagram = 0.9 * QSizeF(landscapeA4);

/// Centred, at one point per pixel unless that is too large.
QRectF DiagramArea(QSizeF pixels) {
    // A bitmap of 1600 x 1200 pixels becomes 714 x 535.5 points, as its height meets the limit of
    // 0.9 * 595, and centring puts its corner at (64, 29.75). One of 400 x 300 would be enlarged
    // by `scaled` in the same way, so boundedTo brings it back to 400 x 300.
    QRectF area(QPointF(), pixels.scaled(largestDiagram, Qt::KeepAspectRatio).boundedTo(pixels));
    area.moveCenter(pageRect.center());
    return area;
}

} // namespace

QString GraphicOutput::PageJobItem::Title() const {
    return page == Pages::masterPage ? QString("Master Page") : QString("Page %1").arg(page);
}

void GraphicOutput::MakePDFFile(const QString& file, MakeCallback callback) {
    theDoc.Trace();
    Begin(file, std::move(callback));
    timeDate = QLocale().toString(theDoc.host.GetClock().CurrentDateTime(), QLocale::ShortFormat);
    PlanPages();
    RenderPDFDiagramPage(0);
}

// Fills the job list in the order of the PDF's pages. Without splitting, or when no page is
// active, the master page alone is planned, even if pdfNoMasterPage is set.
void GraphicOutput::PlanPages() {
    const ActivePages active = theDoc.canvas->FindActivePages();
    if (active.totalPages == 0 || !theDoc.preferences->Get(Pref::pdfSplitDiagramPages)) {
        pageJobList.push_back({.page = Pages::masterPage});
        return;
    }
    if (!theDoc.preferences->Get(Pref::pdfNoMasterPage))
        pageJobList.push_back({.page = Pages::masterPage, .pageName = " - Master"});
    for (int page = 1; page <= active.topPageNumber + 1; ++page) {
        // Yields an empty name where none is stored; the heading then ends after the number, as in
        // " - Page 3: ".
        const QString name = theDoc.sceneSettings->pageNames.value(page - 1);
        if (active.IsActive(page))
            pageJobList.push_back({.page = page, .pageName = QString(" - Page %1: ").arg(page) + name});
    }
}

// One turn of the loop over the pages: this shows page `index`, RenderNextPage draws it, and
// CachePDFDiagramPage stores it and comes back here with the next index. The index one past the
// end leads to the assembly, so an empty job list goes there directly.
void GraphicOutput::RenderPDFDiagramPage(size_t index) {
    theDoc.Trace();
    if (index == pageJobList.size()) {
        progressBox.SetProgress(1);
        theDoc.screen->RegisterShortDelay(work->Bind([this] { MakePDFFileComplete(); }));
        return;
    }
    // Shown before the delay, so that no tap reaches the diagram between two pages.
    progressBox.Show("Rendering PDF", "Rendering " + pageJobList[index].Title());
    theDoc.pages->SetCurrentPage(pageJobList[index].page, true);
    // Bound to `work`, so a cancel during the delay keeps the page from being rendered.
    theDoc.screen->RegisterShortDelay(work->Bind([this, index] { RenderNextPage(index); }));
}

void GraphicOutput::RenderNextPage(size_t index) {
    theDoc.Trace();
    const bool forAction = theDoc.preferences->Get(Pref::pdfFrameForAction);
    const QImage bitmap = RenderCanvas(forAction ? Framing::ForAction : Framing::Full);
    // A page that shows nothing is no failure: its cacheFile stays empty, and GenerateDiagramPages
    // lists it as skipped.
    if (bitmap.isNull())
        return RenderPDFDiagramPage(index + 1);
    // Noted now, because the bitmap is gone by the time the JPEG is placed and its size is needed.
    pageJobList[index].pixels = bitmap.size();
    EncodeJPEGAsync(bitmap,
                    work->Bind([this, index](const QByteArray& jpeg) { CachePDFDiagramPage(index, jpeg); }));
}

void GraphicOutput::CachePDFDiagramPage(size_t index, const QByteArray& jpeg) {
    PageJobItem& job = pageJobList[index];
    const QDir& cache = theDoc.host.GetFolders().cache;
    cache.mkpath(".");
    // Set before the write, so that PDFRenderingCleanup also removes whatever a failed write
    // leaves behind. The page number keeps the names apart: page 2 goes to page2.jpg.
    job.cacheFile =
        cache.filePath(job.page == Pages::masterPage ? "master.jpg" : QString("page%1.jpg").arg(job.page));
    if (SafeFile::Write(job.cacheFile, jpeg))
        return End(OutputResult::WriteFailed);
    RenderPDFDiagramPage(index + 1);
}

void GraphicOutput::MakePDFFileComplete() {
    theDoc.Trace();
    PdfWriter pdf(landscapeA4);
    GenerateDiagramPages(pdf);
    GenerateShotList(pdf);
    // The shot list alone is enough for a document. Only when neither a diagram nor the table has
    // made a page is there nothing to draw.
    if (pdf.PageCount() == 0)
        End(OutputResult::NothingToDraw);
    else if (const auto bytes = pdf.Finish())
        WriteFile(*bytes);
    else
        End(OutputResult::WriteFailed);
}

void GraphicOutput::GenerateDiagramPages(PdfWriter& pdf) {
    const QString sceneName = theDoc.sceneSettings->ExportName();
    for (const PageJobItem& job : pageJobList) {
        const auto jpeg = SafeFile::Read(job.cacheFile);
        if (!jpeg) {
            skippedPages << job.Title();
            continue;
        }
        pdf.NewPage();
        pdf.PlaceJpeg(*jpeg, job.pixels, DiagramArea(job.pixels));
        pdf.DrawText(sceneName + job.pageName, {captionLeft, headerBaseline}, captionSize, captionWidth);
        pdf.DrawText("Printed " + timeDate, {captionLeft, footerBaseline}, captionSize, captionWidth);
    }
}

void GraphicOutput::GenerateShotList(PdfWriter& pdf) {
    const PdfTable table = ShotTable::ForPDF(theDoc);
    if (!table.rows.empty())
        table.Print(pdf, pageRect.adjusted(pageMargin, pageMargin, -pageMargin, -pageMargin));
}

// Runs at the end of a JPEG export too, where the job list is empty and only the page is restored.
// The exchange leaves an empty list for the next export, and jobs that never got a cache file are
// passed over.
void GraphicOutput::PDFRenderingCleanup() {
    theDoc.pages->RestoreCurrentPage();
    for (const PageJobItem& job : std::exchange(pageJobList, {})) {
        if (!job.cacheFile.isEmpty())
            QFile::remove(job.cacheFile);
    }
}
