/*
 * Turns the rows of the shot list into a table for the PDF or into CSV text, both from
 * GenerateTableData. ForPDF lets ShownColumns choose among pdfColumns by the preferences and the
 * data, then makes widths, header and cells from that one choice, which keeps them aligned. AsCSV
 * writes a fixed set of columns and ignores the preferences.
 */
#include "Export/ShotTable.h"

#include "Core/Document.h"
#include "Core/Preferences.h"
#include "Objects/Storyboard.h"
#include "Pictures/PictureManager.h"
#include "SidePanels/ShotList.h"

#include <QSet>

#include <algorithm>
#include <numeric>

namespace ShotTable {
namespace {

using Item = ShotListTableItem;

struct Column {
    const char* header;
    /// Null for the storyboard.
    QString Item::*text;
    double width;
    /// Null for a column that is always shown.
    const Pref::Flag* wanted = nullptr;
};

// In the same unit as the column widths. With every column shown, the fixed ones add up to 9.8 and
// leave 1.2 for the description; with only the permanent ones, 2.5 are taken and 8.5 remain. A new
// column has to fit into that rest.
constexpr double tableWidth = 11;
/// The width of the column that takes what the others leave.
constexpr double theRest = 0;

constexpr Column pdfColumns[] = {
    {"Shot", &Item::shot, 0.5},
    {"Vers", &Item::version, 0.5},
    {"Storyboard", nullptr, 2, &Pref::pdfStoryboards},
    {"Nickname", &Item::nickname, 1.5},
    {"Description", &Item::description, theRest},
    {"Type", &Item::typeCode, 0.5, &Pref::pdfTypeCode},
    {"Type", &Item::typeName, 1, &Pref::pdfTypeName},
    {"Lens", &Item::lens, 0.8, &Pref::pdfLens},
    {"Props", &Item::props, 1, &Pref::pdfProps},
    {"Gear", &Item::gear, 1, &Pref::pdfGear},
    {"Crew", &Item::crew, 1, &Pref::pdfCrew},
};

constexpr double fontSize = 12;
constexpr QColor headerBackground(50, 50, 100);
// Left, top, right, bottom.
constexpr QMarginsF textPadding(2, 2, 2, 5);
constexpr QMarginsF imagePadding(7, 7, 7, 7);

std::vector<Column> ShownColumns(const Preferences& preferences, const std::vector<Item>& items) {
    std::vector<Column> shown;
    for (const Column& column : pdfColumns) {
        const auto fills = [&](const Item& item) {
            return column.text ? !(item.*column.text).isEmpty() : bool(item.storyboard);
        };
        // The null test must come first, as the next operand dereferences the pointer. An optional
        // column needs both its preference and a row that fills it, so an empty shot list keeps
        // only the permanent ones.
        if (!column.wanted || (preferences.Get(*column.wanted) && std::ranges::any_of(items, fills)))
            shown.push_back(column);
    }
    return shown;
}

/// Empty for a picture that is among the `printed` ones already.
PdfCell StoryboardCell(const PictureManager& pictures, const Item& item, QSet<QString>& printed) {
    const QString id = item.storyboard ? item.storyboard->PictureUniqueID().value_or("") : QString();
    if (printed.contains(id))
        return {.padding = textPadding};
    // Noted before the loading, so a picture that yields no data is not tried again for a later
    // row.
    printed << id;
    const QByteArray image = pictures.GetPictureByUniqueID(id).LoadBase64ToByteArray();
    return {.image = image, .padding = image.isEmpty() ? textPadding : imagePadding};
}

// Takes the fields by value because it rewrites them. The text 5" lens becomes "5"" lens"; commas
// and line breaks can stay as they are inside the quotes.
QString CSVRow(QStringList fields) {
    for (QString& field : fields)
        field = u'"' + field.replace(u'"', "\"\"") + u'"';
    return fields.join(u',') + u'\r';
}

} // namespace

PdfTable ForPDF(const Document& theDoc) {
    theDoc.Trace();
    const std::vector<Item> items = theDoc.shotList->GenerateTableData();
    const std::vector<Column> columns = ShownColumns(*theDoc.preferences, items);

    PdfTable table{.fontSize = fontSize};
    for (const Column& column : columns) {
        table.columnWidths.push_back(column.width);
        table.header.push_back({.text = column.header,
                                .padding = textPadding,
                                .textColor = Qt::white,
                                .background = headerBackground});
    }
    const double taken = std::reduce(table.columnWidths.begin(), table.columnWidths.end());
    // Changes each width that equals `theRest`, so no column but the description may have that
    // value. Being 0, it adds nothing to `taken`.
    std::ranges::replace(table.columnWidths, theRest, tableWidth - taken);

    // Shared by all rows, so a storyboard that several versions use appears only in the first of
    // them.
    QSet<QString> printed;
    for (const Item& item : items) {
        PdfTable::Row& row = table.rows.emplace_back();
        for (const Column& column : columns) {
            row.push_back(column.text ? PdfCell{.text = item.*column.text, .padding = textPadding}
                                      : StoryboardCell(*theDoc.pictureManager, item, printed));
        }
    }
    return table;
}

QByteArray AsCSV(const Document& theDoc) {
    theDoc.Trace();
    QString csv =
        CSVRow({"Shot", "NativeShot", "Version", "NativeVersion", "CameraColorIndex", "CameraColorValue",
                "Nickname", "Description", "Type Name", "Type Code", "Lens", "Props", "Gear", "Crew"});
    for (const Item& item : theDoc.shotList->GenerateTableData()) {
        // The order has to match the header row above. The type name stands before the type code
        // here, the reverse of the PDF.
        csv += CSVRow({item.shot, QString::number(item.nativeShot), item.version,
                       QString::number(item.nativeVersion), item.cameraColorIndex, item.cameraColorValue,
                       item.nickname, item.description, item.typeName, item.typeCode, item.lens, item.props,
                       item.gear, item.crew});
    }
    return csv.toUtf8();
}

} // namespace ShotTable
