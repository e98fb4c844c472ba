#pragma once

#include <QBuffer>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>

#include <optional>
#include <vector>

/// Builds a PDF in memory, with real text in the program's embedded font. It opens with the page fitted
/// to the window. Lengths are points, measured from the page's top left corner.
class PdfWriter {
public:
    explicit PdfWriter(QSize pageSize);

    /// Every page, the first too, is begun with this.
    void NewPage();
    int PageCount() const { return pageCount; }

    /// One line of black text, shortened in the middle if it is wider than `maxWidth`.
    void DrawText(const QString& text, QPointF baselineStart, double size, double maxWidth);
    /// Puts an RGB JPEG of that many pixels beneath everything else on the page, without encoding it again.
    void PlaceJpeg(const QByteArray& jpeg, QSize pixels, const QRectF& area);
    /// For any other drawing on the present page.
    QPainter& Painter() { return painter; }
    static QFont Font(double size);

    /// Closes the document. No value when it could not be made.
    std::optional<QByteArray> Finish();

    struct PlacedJpeg {
        int pageIndex = 0;
        QByteArray bytes;
        QSize pixels;
        /// From the lower left corner, as the format counts.
        QRectF area;
    };

private:
    const QSize pageSize;
    QBuffer buffer;
    QPdfWriter document{&buffer};
    QPainter painter;
    int pageCount = 0;
    std::vector<PlacedJpeg> jpegs;
};
