/*
 * Keeps the number of the page on show and passes it to the canvas, which updates the visibility
 * of its objects. Page changes go through SetCurrentPage, so canvas and toolbar button follow
 * together. Page names live in the scene settings, where page 1 is entry 0, and NamePage writes
 * them. The menu commands first open a dialog and do their work in its callback, which also marks
 * the scene as edited.
 */
#include "Core/Pages.h"

#include "BottomBar/BottomBar.h"
#include "BottomBar/BottomPageButton.h"
#include "Canvas/Canvas.h"
#include "Core/Document.h"
#include "Core/SceneLimits.h"
#include "Core/SceneSettings.h"
#include "Core/ScreenInteraction.h"
#include "Dialog/DialogAlert.h"
#include "Dialog/DialogTextEdit.h"
#include "Dialog/RowIcon.h"
#include "Platform/Display/Label.h"
#include "Platform/Display/Shape.h"
#include "Platform/Display/Stage.h"
#include "Toolbox/StringUtils.h"

namespace {

constexpr quint32 darkInk = 0x2F3742;
constexpr quint32 lightInk = 0xF4F6F8;
constexpr double iconStroke = 2;
constexpr double digitSize = 12;

// The names are kept as one text, which must stay within what a file holds of one, separators included.
constexpr qsizetype mostPerName = (SceneLimits::textLength - Pages::maxPageNames) / Pages::maxPageNames;

/// The outline of a sheet of paper with its top right corner cut off.
QPolygonF Sheet(const QRectF& frame) {
    constexpr double corner = 5;
    return {frame.topLeft(), frame.topRight() - QPointF(corner, 0), frame.topRight() + QPointF(0, corner),
            frame.bottomRight(), frame.bottomLeft()};
}

} // namespace

Pages::Pages(Document& theDoc) : theDoc(theDoc) {}

void Pages::Reset() {
    doConnected = true;
    SetCurrentPage(masterPage);
}

void Pages::SetCurrentPage(int page, bool keepButton) {
    theDoc.Trace();
    currentPage = page;
    RefreshCanvas();
    if (!keepButton)
        theDoc.bottomBar->pageButton->AutoUpdateBitmap();
}

void Pages::SaveCurrentPage() {
    // A second save overwrites the first, and restoring does not use the value up. Before any
    // save, the restored page is the master page.
    savedPage = currentPage;
}

void Pages::RestoreCurrentPage() {
    SetCurrentPage(savedPage);
}

void Pages::RefreshCanvas() {
    theDoc.canvas->UpdatePageVisibility(currentPage);
}

Group& Pages::GetPageIcon(int page, bool black) {
    const QColor ink = Rgb(black ? darkInk : lightInk);
    const QPen pen = Shape::Pen(ink, iconStroke);
    auto& icon = Create<Group>();
    icon.SetSize(iconSize, iconSize);
    auto& drawing = icon.Add<Shape>();

    // The master page has no number: its icon is a sheet with the edge of a second one behind it.
    if (page == masterPage) {
        drawing.DrawPolygon(Sheet({9, 3, 15, 18}), Qt::NoBrush, pen);
        drawing.DrawPolyline({{4, 8}, {4, 25}, {19, 25}}, pen);
        return icon;
    }
    drawing.DrawPolygon(Sheet({4, 3, 20, 22}), Qt::NoBrush, pen);
    // A page outside 1 to 20 gets a slash across the sheet instead of a number.
    if (page < 1 || page > maxPageNames) {
        drawing.DrawLine({10, 19}, {18, 11}, pen);
        return icon;
    }
    auto& number =
        icon.Add<Label>(QString::number(page),
                        TextStyle{.size = digitSize, .bold = true, .color = ink, .align = TextAlign::Center});
    number.SetWidth(iconSize);
    number.SetY(9.5);
    return icon;
}

RowIcon Pages::GetPageRowIcon(int page) const {
    constexpr double shareOfRowHeight = 0.8;
    // A row shows the picture larger than its own size.
    const double pixelRatio = 2 * theDoc.screen->guiScale * theDoc.app.PixelRatio();
    return {GetPageIcon(page, true).Snapshot({0, 0, iconSize, iconSize}, pixelRatio), shareOfRowHeight};
}

void Pages::RenameCurrentPage() {
    theDoc.Trace();
    if (currentPage == masterPage) {
        DialogAlert::Inform(theDoc, "Rename", "The master page can't be renamed.");
        return;
    }
    // The callback holds the page number from the moment the prompt opens, so the name goes to
    // that page even if another is current when the answer comes. A page without an entry starts
    // with an empty text.
    DialogTextEdit& prompt = DialogTextEdit::Create(
        theDoc, QString("Rename Page %1").arg(currentPage),
        theDoc.sceneSettings->pageNames.value(currentPage - 1), 1,
        Bind([this, page = currentPage](const QString& text) { TextEditCallback(page, text); }));
    prompt.textBox.mostBytes = mostPerName;
    prompt.Show();
}

void Pages::TextEditCallback(int page, const QString& text) {
    theDoc.Trace();
    // An empty answer keeps the old name and leaves the scene unedited.
    if (text.isEmpty())
        return;
    NamePage(page, text);
    theDoc.SetEdited();
}

// A page without an entry in the list is ignored, the master page included, so callers need not
// check the range. Names are cut here as well as in the prompt because the automations pass in
// shot names that never went through it. Marking the scene as edited is left to the caller.
void Pages::NamePage(int page, const QString& name) {
    QStringList& names = theDoc.sceneSettings->pageNames;
    if (page >= 1 && page <= names.size())
        names[page - 1] = name.left(StringUtils::EncodedPrefix(name, mostPerName));
}

void Pages::ResetAll() {
    theDoc.Trace();
    DialogAlert::Ask(theDoc, "Reset All", "Reset all pages and show all objects? This cannot be undone.",
                     {"OK", "Cancel"}, Bind([this](int index) { ResetAllButton(index); }));
}

void Pages::ResetAllButton(int index) {
    // The index is the button's place in the list given to Ask, so reordering the buttons means
    // changing this value.
    constexpr int ok = 0;
    if (index != ok)
        return;
    ResetAllImplement();
    theDoc.SetEdited();
}

// Also the first step of each automation, which is why it neither asks nor marks the scene as
// edited. Reset comes last so that the canvas is refreshed after the objects' pages have changed.
void Pages::ResetAllImplement() {
    theDoc.Trace();
    theDoc.canvas->ResetPagesAllObjects();
    theDoc.sceneSettings->DefaultPageNames();
    Reset();
}
