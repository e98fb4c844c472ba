#pragma once

#include "Export/DiagramRenderer.h"
#include "Export/ProgressBox.h"

#include <QStringList>

#include <vector>

class JpegEncoder;
class PdfWriter;

/// How the making of one file ended.
enum class OutputResult {
    Written,
    NothingToDraw,
    WriteFailed,
    EncodeFailed,
    Cancelled,
    /// The progress box was closed by another dialog or by a change of the window.
    Displaced,
};

/// Makes one JPEG or PDF of the open scene, over several frames and behind a progress box. It calls back
/// exactly once, with the box closed and the page that was on view shown again.
class GraphicOutput : public Owner {
public:
    using MakeCallback = Callback<void(OutputResult)>;

    explicit GraphicOutput(Document& theDoc);
    ~GraphicOutput() override;

    /// The master page, framed whole.
    void MakeJPEGFile(const QString& file, MakeCallback callback);
    /// The pages of the diagram and the shot list, as the preferences say.
    void MakePDFFile(const QString& file, MakeCallback callback);

    /// The diagram pages that the PDF lacks because they show nothing: "Master Page", "Page 2".
    const QStringList& SkippedPages() const { return skippedPages; }

private:
    /// One diagram page of the PDF.
    struct PageJobItem {
        int page = 0;
        /// What the header adds to the scene's name.
        QString pageName;
        /// Where its JPEG waits in the cache folder; empty until it is rendered.
        QString cacheFile;
        QSize pixels;

        QString Title() const;
    };

    void Begin(const QString& file, MakeCallback callback);
    QImage RenderCanvas(Framing framing);
    void EncodeJPEGAsync(const QImage& bitmap, Callback<void(const QByteArray&)> success);
    void WriteFile(const QByteArray& bytes);
    void End(OutputResult result);

    // GraphicOutputPDF.cpp
    void PlanPages();
    void RenderPDFDiagramPage(size_t index);
    void RenderNextPage(size_t index);
    void CachePDFDiagramPage(size_t index, const QByteArray& jpeg);
    void MakePDFFileComplete();
    void GenerateDiagramPages(PdfWriter& pdf);
    void GenerateShotList(PdfWriter& pdf);
    void PDFRenderingCleanup();

    Document& theDoc;
    ProgressBox progressBox;
    QString targetFile;
    MakeCallback makeCallback;
    /// Every pending step is bound to this, and so falls silent at the end.
    std::unique_ptr<Owner> work;
    std::unique_ptr<JpegEncoder> asyncEncoder;

    std::vector<PageJobItem> pageJobList;
    QStringList skippedPages;
    QString timeDate;
};
