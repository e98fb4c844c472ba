/*
 * Lays out a table cell by cell and prints it row by row, splitting rows that are taller than a
 * page. `Print` hands the rows to a `TablePrinter`, which makes a `RowFlow` of each and prints
 * parts of it until all its cells are done. Printing changes both a cell's progress and the
 * printer's `y`, so heights are measured before a part is drawn. Each new page starts with the
 * header, laid out afresh.
 */
#include "Platform/PdfTable.h"

#include "Platform/ImageCodec.h"
#include "Platform/PdfWriter.h"

#include <QTextLayout>

#include <algorithm>
#include <memory>
#include <numeric>

namespace {

constexpr double borderWidth = 0.5;
constexpr double lineSpacing = 1.2;
/// Keeps rounding from pushing a last line onto the next page.
constexpr double tolerance = 0.001;

/// A cell laid out for its column, which remembers how much of it has been printed.
class CellFlow {
public:
    /// `column` is the cell's place across the page, as high as a row can be.
    CellFlow(const PdfCell& cell, const QRectF& column, double fontSize, const QPaintDevice* device)
        : cell(cell), column(column), fontSize(fontSize) {
        // `ReadImage` has to run before the text is wrapped: its error becomes the cell's text and
        // is printed like any other.
        const QString text = cell.image.isEmpty() ? cell.text : ReadImage();
        WrapText(text, device);
    }

    bool IsPrinted() const { return image.isNull() && nextLine == layout->lineCount(); }
    double RemainingHeight() const { return HeightWith(layout->lineCount() - nextLine); }
    /// The picture, or one line.
    double LeastHeight() const { return HeightWith(1); }

    /// Prints the frame and as much of the rest as that height holds.
    void PrintPart(QPainter& painter, double top, double height) {
        const QRectF frame(column.left(), top, column.width(), height);
        painter.setPen(QPen(Qt::black, borderWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(cell.background);
        painter.drawRect(frame);

        const QRectF content = frame - cell.padding;
        if (!image.isNull()) {
            const QPointF corner(content.center().x() - imageSize.width() / 2, content.top());
            // Emptying `image` as it is drawn lets `IsPrinted` become true and keeps the picture
            // from coming again on the next page.
            painter.drawImage(QRectF(corner, imageSize), std::exchange(image, {}));
        }
        painter.setPen(cell.textColor);
        // At font size 12 a line takes 14.4, so a content height of 43.2 holds three lines; the
        // tolerance keeps 43.1999 from holding only two.
        const int linesThatFit = int((content.height() + tolerance) / LineHeight());
        for (int i = 0; i < linesThatFit && nextLine < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(nextLine++);
            // Taking off the ascent makes the baselines depend on the font size alone: at size 12
            // they lie 12, 26.4 and 40.8 below the content's top.
            line.draw(&painter, content.topLeft() + QPointF(0, i * LineHeight() + fontSize - line.ascent()));
        }
    }

private:
    double LineHeight() const { return fontSize * lineSpacing; }
    double HeightWith(int lines) const {
        // A text cell with no lines left still counts as one line high.
        const double content = image.isNull() ? std::max(lines, 1) * LineHeight() : imageSize.height();
        return cell.padding.top() + content + cell.padding.bottom();
    }

    /// Gives the reason if there is no picture.
    QString ReadImage() {
        const ImageCodec::Decoded decoded = ImageCodec::Decode(cell.image);
        image = decoded.image;
        imageSize = QSizeF(image.size()).scaled((column - cell.padding).size(), Qt::KeepAspectRatio);
        return decoded.error;
    }

    void WrapText(QString text, const QPaintDevice* device) {
        // CR LF goes first, or it would become two breaks. The layout breaks lines at the
        // separator, not at LF.
        text.replace("\r\n", "\n").replace(u'\r', u'\n').replace(u'\n', QChar::LineSeparator);
        layout = std::make_unique<QTextLayout>(text, PdfWriter::Font(fontSize), device);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setUseDesignMetrics(true);
        layout->setTextOption(option);
        layout->setCacheEnabled(true);
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine())
            line.setLineWidth((column - cell.padding).width());
        layout->endLayout();
    }

    const PdfCell& cell;
    QRectF column;
    double fontSize;
    std::unique_ptr<QTextLayout> layout;
    int nextLine = 0;
    QImage image;
    QSizeF imageSize;
};

using RowFlow = std::vector<CellFlow>;

double Tallest(const RowFlow& row, double (CellFlow::*height)() const) {
    double tallest = 0;
    for (const CellFlow& cell : row)
        tallest = std::max(tallest, (cell.*height)());
    return tallest;
}

class TablePrinter {
public:
    TablePrinter(const PdfTable& table, PdfWriter& pdf, const QRectF& area)
        : table(table), pdf(pdf), area(area), rowRoom(area.height()) {
        // The header is laid out with the whole area as its room; only when it is printed is it
        // known what it leaves for the rows.
        BeginPage();
        rowRoom = Room();
    }

    void PrintRow(const PdfTable::Row& cells) {
        RowFlow row = LayOut(cells);
        const double height = Tallest(row, &CellFlow::RemainingHeight);
        const bool fitsOnAPage = height <= rowRoom + tolerance;
        // A row that fits on a page moves there whole; a taller one starts here if its least
        // height fits. With 600 under the header and 150 left, a row of 200 moves on, while one of
        // 900 with a least height of 30 begins here.
        if ((fitsOnAPage ? height : Tallest(row, &CellFlow::LeastHeight)) > Room() + tolerance)
            BeginPage();
        PrintPart(row);
        while (!std::ranges::all_of(row, &CellFlow::IsPrinted)) {
            BeginPage();
            PrintPart(row);
        }
    }

private:
    double Room() const { return area.bottom() - y; }

    RowFlow LayOut(const PdfTable::Row& cells) const {
        // Widths of 1, 2 and 1 across 400 points give a unit of 100 and columns of 100, 200 and
        // 100.
        const double unit = area.width() / std::reduce(table.columnWidths.begin(), table.columnWidths.end());
        RowFlow row;
        double x = area.left();
        for (const PdfCell& cell : cells) {
            const QRectF column(x, 0, table.columnWidths.at(row.size()) * unit, rowRoom);
            row.emplace_back(cell, column, table.fontSize, pdf.Painter().device());
            x = column.right();
        }
        return row;
    }

    void BeginPage() {
        pdf.NewPage();
        y = area.top();
        RowFlow header = LayOut(table.header);
        PrintPart(header);
    }

    void PrintPart(RowFlow& row) {
        // Measured once for the whole row, as printing a cell lowers what it has left. The common
        // height keeps the frames level.
        const double height = std::min(Tallest(row, &CellFlow::RemainingHeight), Room());
        for (CellFlow& cell : row)
            cell.PrintPart(pdf.Painter(), y, height);
        y += height;
    }

    const PdfTable& table;
    PdfWriter& pdf;
    const QRectF area;
    /// What a page has left under the header.
    double rowRoom;
    double y = 0;
};

} // namespace

void PdfTable::Print(PdfWriter& pdf, const QRectF& area) const {
    TablePrinter printer(*this, pdf, area);
    for (const Row& row : rows)
        printer.PrintRow(row);
}
