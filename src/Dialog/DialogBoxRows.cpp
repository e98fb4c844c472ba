/*
 * Fills a dialog box with rows and lays them out. The Add methods create rows in menuGroup and set
 * them up, but give them no place; Build does that through FlowRows, which wraps the rows into
 * lines and reports the total height. DrawAllItems then keeps pictures only for rows near the
 * viewport. Rows for the header and footer skip this flow, since Stack sizes, places and draws
 * them at once. The state of checks and radio groups lives in the rows themselves.
 */
#include "Dialog/DialogBox.h"

#include "Dialog/QuickScroller.h"
#include "Dialog/Separator.h"

#include <span>

namespace {

/// By how many pixels a row may exceed what is left of its line.
constexpr double lineTolerance = 1;

} // namespace

NormalMenuItem& DialogBox::AddRow(const QString& rowTitle, Callback<> callback, const RowIcon& icon) {
    auto& row = menuGroup.Add<NormalMenuItem>(*this);
    row.icon = icon;
    row.MakeMenu(rowTitle, std::move(callback));
    return row;
}

// The new page fills this same box, which is passed to fill, and does not open another one.
NormalMenuItem& DialogBox::AddSubMenu(const QString& rowTitle, PageCallback fill, const RowIcon& icon) {
    auto& row = AddRow(rowTitle, Bind([this, fill = std::move(fill)] { fill(*this); }), icon);
    row.slideExit = Slide::Forward;
    row.showSlideIcon = true;
    return row;
}

NormalMenuItem& DialogBox::AddStateRow(const QString& rowTitle, bool state, Callback<void(bool)> changed,
                                       const RowIcon& icon) {
    auto& row = AddRow(rowTitle, {}, icon);
    row.checkState = state;
    // MakeMenu runs a second time because the callback refers to the row, which exists only after
    // AddRow. The callback reads checkState when it runs, so it reports the state of that moment
    // and not the initial one.
    row.MakeMenu(rowTitle, row.Bind([&row, changed = std::move(changed)] { changed(row.checkState); }));
    return row;
}

NormalMenuItem& DialogBox::AddCheck(const QString& rowTitle, bool checked, Callback<void(bool)> changed,
                                    const RowIcon& icon) {
    auto& row = AddStateRow(rowTitle, checked, std::move(changed), icon);
    row.hasCheckbox = true;
    return row;
}

NormalMenuItem& DialogBox::AddToggle(const QString& rowTitle, bool on, Callback<void(bool)> changed,
                                     const RowIcon& icon) {
    auto& row = AddStateRow(rowTitle, on, std::move(changed), icon);
    row.isToggle = true;
    return row;
}

// The callback gets no state, unlike that of a check or toggle. Group 0 means no group, as
// ResetRadioGroup ignores it.
NormalMenuItem& DialogBox::AddRadio(const QString& rowTitle, int group, bool checked, Callback<> chosen,
                                    const RowIcon& icon) {
    auto& row = AddRow(rowTitle, std::move(chosen), icon);
    row.hasCheckbox = true;
    row.radioGroup = group;
    row.checkState = checked;
    return row;
}

NormalMenuItem& DialogBox::AddLevel(const QString& rowTitle, int level, Callback<void(int)> changed,
                                    const RowIcon& icon) {
    auto& row = AddRow(rowTitle, {}, icon);
    row.hasCheckbox = true;
    row.visualStyle = MarkStyle::Signal;
    // A level outside the range is moved to the nearest end, so -1 becomes 0.
    row.cycleValue = std::clamp(level, 0, NormalMenuItem::maxCycleValue);
    row.MakeMenu(rowTitle, row.Bind([&row, changed = std::move(changed)] { changed(row.cycleValue); }));
    return row;
}

// The number of columns must be at least 1. With 3, each tile asks for a third of the width, and
// FlowRows puts three on a line.
IconMenuItem& DialogBox::AddTile(const QString& caption, const RowIcon& icon, int columns,
                                 Callback<> callback) {
    auto& tile = menuGroup.Add<IconMenuItem>(*this);
    tile.icon = icon;
    tile.percentageWidth = 1.0 / columns;
    tile.MakeMenu(caption, std::move(callback));
    return tile;
}

SectionHeader& DialogBox::AddSection(const QString& sectionTitle) {
    auto& row = menuGroup.Add<SectionHeader>(*this);
    row.MakeSectionHeader(sectionTitle);
    return row;
}

MenuTextLabel& DialogBox::AddText(const QString& text, bool centered) {
    auto& row = menuGroup.Add<MenuTextLabel>(*this);
    row.textCenter = centered;
    row.MakeMenu(text);
    return row;
}

MenuTextBox& DialogBox::AddTextBox(const QString& text, int lines) {
    auto& row = menuGroup.Add<MenuTextBox>(*this);
    row.numLines = lines;
    row.MakeMenu(text);
    return row;
}

MenuButtonRow& DialogBox::AddButtons(const std::vector<ButtonSpec>& buttons, Callback<void(int)> pressed) {
    auto& row = menuGroup.Add<MenuButtonRow>(*this);
    for (const ButtonSpec& button : buttons)
        row.RegisterButton(button.title, button.width);
    row.MakeMenu(std::move(pressed));
    return row;
}

void DialogBox::AddSeparator() {
    menuGroup.Add<Separator>(*this);
}

void DialogBox::RegisterItem(ListItem& row) {
    menuGroup.AddChild(row);
}

void DialogBox::RegisterItemInHeader(ListItem& row, bool grow) {
    Stack(GetHeaderGroup(), row, grow);
}

void DialogBox::RegisterItemInFooter(ListItem& row, bool grow) {
    Stack(GetFooterGroup(), row, grow);
}

// Places the row at the current lower edge of the band. After a growing row of 40 in an empty band
// the next one starts at 40; without grow the height stays, and the next row shares the same top.
// InitSizes has to come before the height is read. BuildFrame reads the band heights, so rows that
// should enlarge the frame must be stacked before the first Build.
void DialogBox::Stack(Group& band, ListItem& row, bool grow) {
    band.AddChild(row);
    row.InitSizes();
    row.PlaceAt({0, band.Height()}, row.ItemHeight());
    row.DrawGraphics();
    if (grow)
        band.SetHeight(band.Height() + row.ItemHeight());
}

Group& DialogBox::GetHeaderGroup() {
    return MakeBand(header);
}

Group& DialogBox::GetFooterGroup() {
    return MakeBand(footer);
}

// The band is made on first request, with the dialogWidth of that moment and a height of 0. A
// later LimitWidth does not narrow it, so the width should be settled first.
Group& DialogBox::MakeBand(Ref<Group>& band) {
    if (!band) {
        band = contentLayer.Add<Group>();
        band->SetSize(dialogWidth, 0);
    }
    return *band;
}

// Remembers how many rows exist so far. FlowRows turns this count into the height at which the
// viewport ends.
void DialogBox::SetScrollBreak() {
    rowsBeforeBreak = menuGroup.ChildCount();
}

// Narrows the box to whole cells: a width of 250 with cells of 80 gives 3 cells and a width of
// 240. A cell wider than the box still counts as one and leaves the width alone. The cell width
// must be above 0.
int DialogBox::Modulus(double cellWidth) {
    // The margin keeps rounding from losing the last of cells that fit exactly.
    const int cells = std::max(1, static_cast<int>(dialogWidth / cellWidth + 1e-9));
    LimitWidth(cells * cellWidth);
    return cells;
}

void DialogBox::LimitWidth(double pixels) {
    dialogWidth = std::min(dialogWidth, pixels);
}

// Sizes all rows first, since the line breaking below looks ahead at the width of the next row. It
// only places rows and leaves drawing to DrawAllItems.
DialogBox::RowFlow DialogBox::FlowRows() {
    const std::vector<ListItem*> rows = Items();
    for (ListItem* row : rows) {
        row->DestroyPicture();
        row->InitSizes();
    }

    RowFlow flow;
    for (std::size_t first = 0, end = 0; first < rows.size(); first = end) {
        double lineWidth = 0;
        double lineHeight = 0;
        // The first row is taken without a test, so a row wider than the box gets a line of its
        // own and the outer loop moves on. In a box of 250, two rows of 125.4 add up to 250.8 and
        // share a line, while two of 126 do not.
        do {
            lineWidth += rows[end]->ItemWidth();
            lineHeight = std::max(lineHeight, rows[end]->ItemHeight());
        } while (++end < rows.size() && lineWidth + rows[end]->ItemWidth() <= dialogWidth + lineTolerance);

        QPointF corner(0, flow.height);
        for (ListItem* row : std::span(rows).subspan(first, end - first)) {
            // Each row of a line gets the height of the tallest one.
            row->PlaceAt(corner, lineHeight);
            corner.rx() += row->ItemWidth();
        }
        flow.height += lineHeight;
        // A line counts if it starts before the break, even if it reaches past it. With 3 rows
        // before the break and lines starting at rows 0, 2 and 4, the first two lines count in
        // full. A break set before any row leaves breakHeight empty, and AreaHeight uses its next
        // rule.
        if (rowsBeforeBreak && std::cmp_less(first, *rowsBeforeBreak))
            flow.breakHeight = flow.height;
    }
    return flow;
}

// At a scroll position of 1000 and a viewport of 400, rows between 600 and 1800 keep their
// pictures. Rows that are already drawn are not drawn again, so this is cheap enough to run on
// each tick of RemoveItemAnim.
void DialogBox::DrawAllItems() {
    // One viewport above and below stays ready.
    const double top = scroller.VerticalScrollPosition() - scroller.Height();
    const double bottom = top + 3 * scroller.Height();
    for (ListItem* row : Items()) {
        if (row->Y() > bottom || row->Y() + row->ItemHeight() < top)
            row->DestroyPicture();
        else if (!row->HasPicture())
            row->DrawGraphics();
    }
}

void DialogBox::PositionAllStageObjects() {
    for (ListItem* row : Items())
        row->PositionStageObjects();
}

// Goes by checkState alone, so toggles and radio rows are included with the checkboxes.
std::vector<NormalMenuItem*> DialogBox::GetCheckedItems() const {
    auto rows = Items<NormalMenuItem>();
    std::erase_if(rows, [](const NormalMenuItem* row) { return !row->checkState; });
    return rows;
}

void DialogBox::ResetRadioGroup(int group, const NormalMenuItem& except) {
    if (group == 0)
        return;
    for (NormalMenuItem* row : Items<NormalMenuItem>()) {
        if (row->radioGroup == group && row != &except)
            row->SetChecked(false);
    }
}

// The row is excepted from the reset, so it stays checked. With radioGroup 0 no other row changes.
void DialogBox::ExclusiveSelect(NormalMenuItem& row) {
    row.SetChecked(true);
    ResetRadioGroup(row.radioGroup, row);
}
