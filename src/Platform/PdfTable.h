#pragma once

#include <QColor>
#include <QMarginsF>
#include <QRectF>

#include <vector>

class PdfWriter;

/// A bordered cell with its content at the top: a wrapped text, or a picture as wide as the cell.
struct PdfCell {
    /// CR, LF and CR LF are each one line break.
    QString text;
    /// A PNG or JPEG file. If it cannot be read, the cell says why.
    QByteArray image;
    QMarginsF padding;
    QColor textColor = Qt::black;
    QColor background = Qt::white;
};

/// A table that flows over as many pages as it needs, with its header at the top of each. A row stays
/// in one piece unless it is taller than a page.
struct PdfTable {
    using Row = std::vector<PdfCell>;

    /// Begins a new page, and keeps to `area` on every page.
    void Print(PdfWriter& pdf, const QRectF& area) const;

    /// In proportion to each other.
    std::vector<double> columnWidths;
    double fontSize = 12;
    Row header;
    std::vector<Row> rows;
};
