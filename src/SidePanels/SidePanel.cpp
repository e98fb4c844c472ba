/*
 * Docks a panel to one edge of the stage and moves it between a collapsed and an expanded
 * position. Both positions come from CalculateDimensions, which Init and ResizeEvent run, so Init
 * has to come before any movement. Every move then goes through ApplyPosition, which blends the
 * two positions by a fraction and stores that fraction for the next resize. A slide calls it from
 * a frame event and shifts the canvas as well, while PlaceAtOnce ends the slide and leaves the
 * canvas alone.
 */
#include "SidePanels/SidePanel.h"

#include "BottomBar/BottomBar.h"
#include "Canvas/Canvas.h"
#include "Core/Document.h"
#include "Core/ScreenInteraction.h"
#include "Dialog/PanelTrigger.h"
#include "Platform/Display/Color.h"
#include "Platform/Display/Stage.h"
#include "SidePanels/SidePanelButton.h"
#include "Toolbox/Easing.h"

namespace {

// Sizes are layout units.
constexpr double phoneScale = 0.7;
constexpr double titleBarUnits = 35;
constexpr double buttonUnits = 40;
constexpr double titleFontSize = 22;
constexpr double titleDrop = 2;
constexpr double hintFontSize = 14;
constexpr double hintWidth = 200;
constexpr double hintGap = 14;
constexpr double shadowWidth = 16;

constexpr quint32 hintColor = 0x808080;
constexpr quint32 edgeLineColor = 0x8A94A1;
constexpr double panelShadowAlpha = 0.3;
constexpr double separatorAlpha = 0.4;
constexpr double slideDuration = 400;
/// A box size below this asks for all the room there is.
constexpr double smallestBox = 2;

} // namespace

// The bar height and button width use localScale, which works because the class declares it before
// them. On a phone with a guiScale of 2 it is 1.4, giving a bar of 49 and buttons of 56.
SidePanel::SidePanel(Document& theDoc, PanelAlignment alignment, const QString& title, const QString& hint)
    : theDoc(theDoc),
      alignment(alignment),
      localScale(theDoc.screen->guiScale * (theDoc.screen->smartPhone ? phoneScale : 1)),
      titleBarHeight(titleBarUnits * localScale),
      panelButtonWidth(buttonUnits * localScale) {
    SetVisible(false);
    content.SetBackground(Qt::white);
    titleBackground.SetStretched(true);
    titleLabel.SetText(title);
    titleLabel.SetStyle(
        {.size = titleFontSize * localScale, .bold = true, .color = Qt::white, .align = TextAlign::Center});
    emptyText.SetText(hint);
    emptyText.SetStyle(
        {.size = hintFontSize * localScale, .color = Rgb(hintColor), .align = TextAlign::Center});

    // The ornaments lie above the content, so they must let presses through to the title bar's
    // buttons.
    ornaments.SetPointerEnabled(false);
    edgeLineImage.SetBackground(Rgb(edgeLineColor));
    panelShadowImage.SetStretched(true);

    // Nothing under the panel may be pressed through it.
    On(PointerEventType::Down, Bind([](PointerEvent& event) { event.Stop(); }));
}

void SidePanel::Init() {
    theDoc.Trace();
    CalculateDimensions();
    PositionAllBodies();
    ApplyPosition(0);
}

void SidePanel::ResizeEvent() {
    theDoc.Trace();
    CalculateDimensions();
    PositionAllBodies();
    // The end positions have just changed, so the stored fraction is applied again; a half-open
    // panel stays half open.
    ApplyPosition(appliedProgress);
    if (panelTrigger)
        panelTrigger->PositionEverything();
}

void SidePanel::CalculateDimensions() {
    const double freeHeight = theDoc.app.Height() - theDoc.bottomBar->bottomBarHeight;
    if (alignment == PanelAlignment::Left || alignment == PanelAlignment::Right)
        DockSideways(BoxWidth() < smallestBox ? theDoc.app.Width() : BoxWidth(), freeHeight);
    else
        DockAcross(BoxHeight() < smallestBox ? freeHeight : BoxHeight(), freeHeight);

    // Width and height are set by the docking call above, and the title bar and buttons are laid
    // out from them, so this order matters.
    content.SetSize(Width(), Height());
    PositionTitleBar();
    PositionButtons();
}

void SidePanel::DockSideways(double width, double height) {
    const bool left = alignment == PanelAlignment::Left;
    const double lineWidth = theDoc.screen->guiScale;
    SetSize(width, height);
    // On a stage 1000 wide, a panel of 300 moves from -300 to 0 on the left, and from 1000 to 700
    // on the right.
    collapsedPos = {left ? -width : theDoc.app.Width(), 0};
    expandedPos = {left ? 0 : theDoc.app.Width() - width, 0};

    edgeLineImage.SetSize(lineWidth, height);
    edgeLineImage.SetX(left ? width - lineWidth : 0);
    panelShadowImage.SetSize(shadowWidth * localScale, height);
    // Mirrored for a right-hand panel, so that the shadow falls to the left, onto the diagram.
    panelShadowImage.SetScale(left ? 1 : -1, 1);
    panelShadowImage.SetX(edgeLineImage.X());
}

void SidePanel::DockAcross(double height, double freeHeight) {
    const bool top = alignment == PanelAlignment::Top;
    const double lineWidth = theDoc.screen->guiScale;
    SetSize(theDoc.app.Width(), height);
    // With a free height of 800, a panel of 200 moves from -200 to 0 at the top, and from 800 to
    // 600 at the bottom.
    collapsedPos = {0, top ? -height : freeHeight};
    expandedPos = {0, top ? 0 : freeHeight - height};

    edgeLineImage.SetSize(Width(), lineWidth);
    edgeLineImage.SetY(top ? height - lineWidth : 0);
    // Only sideways panels show a shadow. The alignment is constant, so the artwork is never
    // needed again.
    panelShadowImage.SetArtwork({});
}

void SidePanel::PositionTitleBar() {
    titleBackground.SetSize(Width(), titleBarHeight);
    titleLabel.SetWidth(Width());
    titleLabel.SetY((titleBarHeight - titleLabel.TextSize().height()) / 2 + titleDrop * localScale);

    // The hint is centred in a column of at most 200 units, or in the whole width of a narrower
    // panel.
    const double width = std::min(Width(), hintWidth * localScale);
    emptyText.SetWidth(width);
    emptyText.SetPosition((Width() - width) / 2, titleBarHeight + hintGap * localScale);
}

void SidePanel::RegisterButton(SidePanelButton& button, Side side) {
    content.AddChild(button);
    auto& separator = ornaments.Add<Group>();
    separator.SetBackground(Rgb(0x000000, separatorAlpha));
    // Rounded down to whole units but never below 1: a scale of 0.7 gives 1, and 2.8 gives 2.
    separator.SetSize(std::floor(std::max(localScale, 1.0)), titleBarHeight);

    // The inner end is the right one on a left-hand panel and the left one on a right-hand panel.
    // Top and bottom panels match neither case, so their buttons stack from the left.
    const PanelAlignment rightEndFor = side == Side::Inner ? PanelAlignment::Left : PanelAlignment::Right;
    buttons.push_back({button, separator, alignment == rightEndFor});
    PositionButtons();
}

void SidePanel::PositionButtons() {
    double leftPos = 0;
    double rightPos = 0;
    for (const auto& [button, separator, atRightEnd] : buttons) {
        // The separator stands on the side of the button that faces the middle of the bar. With a
        // width of 300 and buttons of 40, the right end places buttons at 260 and 220, and the
        // left end at 0 and 40 with separators at 40 and 80.
        if (atRightEnd) {
            rightPos += panelButtonWidth;
            button->SetX(Width() - rightPos);
            separator->SetX(button->X());
        } else {
            button->SetX(leftPos);
            leftPos += panelButtonWidth;
            separator->SetX(leftPos);
        }
    }
}

void SidePanel::AddBody(Group& body) {
    // Each body goes in directly above the content, so one added later lies below those added
    // before it.
    AddChildAt(body, IndexOf(content) + 1);
}

void SidePanel::PositionBody(Group& body) const {
    body.SetPosition(0, titleBarHeight);
    body.SetSize(Width(), Height() - titleBarHeight);
}

void SidePanel::ApplyPosition(double progress) {
    SetPosition(collapsedPos + progress * (expandedPos - collapsedPos));
    // The shadow fades in over the first half of the way.
    panelShadowImage.SetVisible(progress > 0);
    // A progress of 0.25 gives an alpha of 0.15; from 0.5 on it stays at 0.3.
    panelShadowImage.SetAlpha(std::min(2 * progress, 1.0) * panelShadowAlpha);
    appliedProgress = progress;
}

void SidePanel::SetState(int state) {
    theDoc.Trace();
    PlaceAtOnce(state);
    DeclareState(state);
}

void SidePanel::PlaceAtOnce(int state) {
    // A slide still registered would overwrite this position on its next frame.
    theDoc.screen->UnregisterFrameEvent(*this, &SidePanel::AnimateExpandEvent);
    ApplyPosition(std::clamp(state, 0, 1));
}

void SidePanel::AnimateExpandCollapse(bool expand) {
    theDoc.Trace();
    if (panelTrigger && expand)
        panelTrigger->KillTitle();
    else if (panelTrigger)
        panelTrigger->Collapsing();

    expandAnimStartTime = theDoc.Now();
    expandDirection = expand;
    // Nothing moves yet; the frame event works out each position from the start time and direction
    // stored above.
    theDoc.screen->RegisterFrameEvent(*this, &SidePanel::AnimateExpandEvent);
}

void SidePanel::AnimateExpandEvent() {
    const double time = Easing::Progress(theDoc.Now() - expandAnimStartTime, slideDuration);
    // The final frame unregisters itself but still carries on below, so the last step reaches both
    // panel and canvas.
    if (time >= 1)
        theDoc.screen->UnregisterFrameEvent(*this, &SidePanel::AnimateExpandEvent);

    const QPointF lastPos = Position();
    const double eased = Easing::EaseOutCubic(time);
    // Closing runs the same curve backwards: an eased value of 0.8 leaves 0.2 of the panel open.
    ApplyPosition(expandDirection ? eased : 1 - eased);

    // Half the way keeps the diagram centred in the room that is left.
    Canvas& canvas = *theDoc.canvas;
    // Adding only this frame's step keeps other movements of the canvas. Over a full opening, a
    // left-hand panel of 300 shifts it by 150, and closing takes that back.
    canvas.SetPosition(canvas.Position() + (Position() - lastPos) / 2);
}
