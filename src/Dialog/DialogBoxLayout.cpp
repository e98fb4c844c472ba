/*
 * Turns a filled dialog box into a placed and drawn frame. Build flows the rows, sizes and
 * positions the frame while alreadyBuilt is not yet set, places the header and footer around the
 * scroller and then draws the title and rows. Once alreadyBuilt is set, a new page reuses
 * frameSize and scrolls inside the existing frame. Constants in layout units pass through Units
 * before they are combined with pixel values such as dialogWidth and dialogHeight. Build ends by
 * handing over to the page slide or to AutoReposition.
 */
#include "Dialog/DialogBox.h"

#include "BottomBar/BottomBar.h"
#include "Canvas/Canvas.h"
#include "Core/Document.h"
#include "Core/ScreenInteraction.h"
#include "Core/StackTrace.h"
#include "Dialog/CalloutArrow.h"
#include "Dialog/QuickScroller.h"
#include "Dialog/TextFitting.h"
#include "Objects/CanvasObject.h"
#include "Platform/Display/Label.h"
#include "Platform/Display/Shape.h"
#include "Platform/Display/Stage.h"

namespace {

// Layout units.
constexpr double innerPadding = 8;
constexpr double titleBand = 32;
constexpr double titleTop = 10;
constexpr double titleSize = 18;
constexpr double titleIconSide = 24;
// Comes to 24 + 2 * 8 = 40 units, so the icon keeps the inner padding on both sides.
constexpr double titleButtonWidth = titleIconSide + 2 * innerPadding;
constexpr double footerDrop = 2;
constexpr double plusSignInset = 25;

constexpr double cornerRadiusPixels = 10;
constexpr double contentRectDropPixels = 3;
constexpr quint32 frameColor = 0x111111;
constexpr double frameAlpha = 0.8;

} // namespace

double DialogBox::InnerPadding() const {
    return Units(innerPadding);
}

double DialogBox::TitleBand() const {
    return Units(titleBand);
}

double DialogBox::ToolbarHeight() const {
    return theDoc.bottomBar ? theDoc.bottomBar->bottomBarHeight : 0;
}

// Tests the requested dialogHeight, not the height after layout. A height of 0 means that the rows
// decide, and such a box does not count as filling the phone.
bool DialogBox::FillsPhoneScreen() const {
    return theDoc.screen->smartPhone &&
           dialogHeight > theDoc.screen->effectiveHeight - PlacementRoom::minMargin;
}

// Vertical space taken by the title band and the padding. At one pixel per unit this is 2 * 8 + 32
// = 48, or 40 for a box that fills a phone and has padding at one end only.
double DialogBox::Chrome() const {
    return (FillsPhoneScreen() ? 1 : 2) * InnerPadding() + TitleBand();
}

// A box that fills a phone may cover the toolbar, so the toolbar is subtracted only for the
// others. TopCenter limits the rows to half the stage, while the free area stays whole.
PlacementRoom DialogBox::Room() const {
    const double stageHeight = theDoc.screen->effectiveHeight;
    const double freeHeight = stageHeight - (FillsPhoneScreen() ? 0 : ToolbarHeight());
    return {.free = {theDoc.app.Width(), freeHeight},
            .availableHeight = alignment == Placement::TopCenter ? stageHeight / 2 : freeHeight,
            .localScale = localScale,
            .guiScale = theDoc.screen->guiScale,
            .calloutDistance = theDoc.calloutDistance};
}

// The first rule that applies wins: a scroll break, then a fixed dialogHeight, then the full
// height of the rows. With dialogHeight 400, Chrome 48 and no header or footer, the rows get 352.
// The lower bound of 0 covers bands that are taller than the box.
double DialogBox::AreaHeight(const RowFlow& rows) const {
    if (rows.breakHeight)
        return *rows.breakHeight;
    if (dialogHeight != 0)
        return std::max(0.0, dialogHeight - Chrome() - HeaderHeight() - FooterHeight());
    return rows.height;
}

void DialogBox::Build() {
    theDoc.Trace();
    // A page may arrive, from a request for instance, just after the user has closed the box.
    if (!Parent())
        return;
    theDoc.screen->StopSpinner();
    theDoc.currentDialog = this;
    if (modal)
        theDoc.screen->modalDialog = true;

    // The flow has to come before BuildFrame, because the frame height is derived from the heights
    // it measures.
    const RowFlow rows = FlowRows();
    menuGroup.SetSize(std::round(dialogWidth), std::round(rows.height));
    if (!alreadyBuilt)
        BuildFrame(AreaHeight(rows));
    PlaceBands();
    backButtonGroup.SetAlpha(1);
    // The request for the back button lasts for one build. The exchange clears it, so the next
    // page has to ask again.
    backButtonGroup.SetVisible(std::exchange(backButtonShow, false));
    DrawTitle();
    scroller.EvaluateScrollPossibility();
    UpdatePlusSign();
    DrawAllItems();

    SetVisible(true);
    // The exchange stands first so that alreadyBuilt is set even without an anchor. With the
    // operands swapped, a box without an anchor would build its frame again for each page.
    if (!std::exchange(alreadyBuilt, true) && anchor)
        PointAtAnchor();
    // Recorded before AutoReposition or a slide can start moving the box, so it holds the place
    // that the layout chose.
    createdPosition = Position();
    theDoc.screen->touching = false;

    // FinishSlide calls AutoReposition itself, so a sliding page is not repositioned here as well.
    if (slideDirection != Slide::None && !exitBitmap.isNull())
        StartSlide();
    else
        AutoReposition();
    // Both are used up by this build. Otherwise the next Build without a ForceSlide would replay
    // the slide with an old picture.
    slideDirection = Slide::None;
    exitBitmap = {};
    aboutToDraw.Emit();
    theDoc.stackTrace->Push("Done Building Dialog " + title);
}

// Fits the viewport between the bands and fixes the frame around it. With Chrome 48, padding 8 and
// no header, footer or buffer, the bands take 40, so a viewport of 200 gives a frame 240 high. If
// the bands alone exceed the room, the viewport ends at 0 rather than below it.
void DialogBox::BuildFrame(double areaHeight) {
    const PlacementRoom room = Room();
    const double footerBand = FooterHeight() + Units(footerBuffer);
    const double bands = Chrome() + HeaderHeight() + footerBand - InnerPadding();
    // The margins leave room for the rows only; a header and a footer may take the margins, but the rows
    // give way before the frame outgrows the room and its title leaves the stage.
    const double largestViewport =
        std::min(room.availableHeight - 2 * PlacementRoom::minMargin - Chrome(), room.free.height() - bands);
    const double viewport = std::round(std::max(0.0, std::min(areaHeight, largestViewport)));
    // One pixel less than the padding on each side: with a padding of 8 and a dialogWidth of 250,
    // the frame is 250 + 2 * 7 = 264 wide.
    const double side = std::round(InnerPadding() - 1);
    frameSize = {std::round(dialogWidth) + 2 * side, std::round(bands + viewport)};

    const Placement inEffect = AlignmentInEffect();
    // Needs the final frameSize, as does DrawFrame below.
    SetPosition(room.Place(inEffect, frameSize, dialogWidth, PlacementPoint(inEffect)));
    DrawFrame();

    scroller.SetPosition(side, std::round(TitleBand() + HeaderHeight()));
    scroller.SetSize(std::round(dialogWidth), viewport);
    scroller.SetBackground(alternateBackground);
    scroller.alwaysScrollable = alwaysScrollable;
}

// Runs after the scroller has its place, since the footer hangs from its lower edge. Without a
// footerBuffer the footer touches the scroller; a buffer of 6 units gives a gap of 8.
void DialogBox::PlaceBands() {
    if (header)
        header->SetPosition(scroller.X(), std::round(TitleBand()));
    if (footer) {
        const double gap = footerBuffer > 0 ? Units(footerBuffer + footerDrop) : 0;
        footer->SetPosition(scroller.X(), std::round(scroller.Y() + scroller.Height() + gap));
    }
}

// A narrow upright screen centers the box whatever was asked for. Elsewhere only a placement that
// needs an anchor and has none falls back to the center.
Placement DialogBox::AlignmentInEffect() const {
    const bool cramped = theDoc.screen->narrow && !theDoc.screen->landscape;
    return cramped || (NeedsAnchor(alignment) && !anchor) ? Placement::Center : alignment;
}

// Reads the anchor without testing it. That holds because AlignmentInEffect has already replaced
// an anchored placement that lacks one.
QPointF DialogBox::PlacementPoint(Placement inEffect) const {
    if (!NeedsAnchor(inEffect))
        return {};
    const QPointF point = theDoc.screen->RealGlobal(anchor.Origin());
    if (inEffect == Placement::Mouse)
        return theDoc.screen->RealGlobal(point);
    if (inEffect == Placement::Callout && theDoc.canvas)
        return theDoc.canvas->UnpushedPosition(point);
    return point;
}

void DialogBox::DrawFrame() {
    auto& frame = Create<Shape>();
    frame.DrawRoundRect({QPointF(), frameSize}, cornerRadiusPixels, Rgb(frameColor, frameAlpha));
    // Index 0 puts the frame behind what contentLayer already holds, such as a header made while
    // the page was being filled.
    contentLayer.AddChildAt(frame, 0);

    MakeTitleButton(backButtonGroup, "DialogBack");
    if (!ShowsCloseBox())
        return;
    auto& closeBox = contentLayer.Add<Group>();
    MakeTitleButton(closeBox, "DialogClose");
    // The width is known only once MakeTitleButton has sized the group.
    closeBox.SetX(frameSize.width() - closeBox.Width());
    closeBox.On(PointerEventType::Click, Bind([this](PointerEvent& event) {
                    event.Stop();
                    CloseBoxHit();
                }));
}

void DialogBox::MakeTitleButton(Group& button, const char* iconName) {
    button.SetSize(std::round(Units(titleButtonWidth)), TitleBand());
    const double side = Units(titleIconSide);
    RowIcon(iconName).AddTo(button, {InnerPadding(), (TitleBand() - side) / 2, side, side});
    // Above the title, which may reach under it.
    contentLayer.AddChild(button);
}

// Before the first build the text is only stored, because fitting it needs the width of the frame.
void DialogBox::SetTitle(const QString& text) {
    title = text;
    if (alreadyBuilt)
        DrawTitle();
}

// The margin is the same on both sides even if there is only one button, so the title stays
// centered: 8 + 24 = 32 units each. The style is set anew on each call, so a long title that was
// shrunk does not leave its small size to the next one.
void DialogBox::DrawTitle() {
    const double margin = InnerPadding() + (HasBackButton() || ShowsCloseBox() ? Units(titleIconSide) : 0);
    titleLabel.SetText(title);
    titleLabel.SetStyle(
        {.size = Units(titleSize), .bold = true, .color = Qt::white, .align = TextAlign::Center});
    TextFitting::FitOnOneLine(titleLabel, frameSize.width() - 2 * margin);
    // Lowers a shrunken title by half of what it lost, to keep it level with the buttons. At one
    // pixel per unit, shrinking from 18 to 14 moves the top from 10 to 12.
    const double shrinkage = Units(titleSize) - titleLabel.Style().size;
    titleLabel.SetPosition(margin, std::round(Units(titleTop) + shrinkage / 2));
}

// The sign shows only while the rows are higher than the viewport, so both heights must be set
// before this runs.
void DialogBox::UpdatePlusSign() {
    const double inset = Units(plusSignInset);
    plusSign.SetPosition(QPointF(dialogWidth - inset, frameSize.height() - FooterHeight() - inset).toPoint());
    plusSign.SetVisible(scroller.Height() < menuGroup.Height());
}

// Follows the placement in effect, not the requested one: a callout that was centered on a narrow
// upright screen takes the Center branch and gets the arrow. Requires an anchor, which Build
// checks.
void DialogBox::PointAtAnchor() {
    if (auto* object = dynamic_cast<CanvasObject*>(anchor.GetElement())) {
        object->globalBounds = object->StageBounds();
        object->globalOrigin = theDoc.screen->RealGlobal(anchor.Origin());
    }

    switch (AlignmentInEffect()) {
    case Placement::Callout:
    case Placement::BottomLeft:
    case Placement::TopLeft:
    case Placement::TopRight:
        if (!theDoc.screen->narrow)
            theDoc.canvas->PushAside(anchor.Origin(), FrameBounds());
        break;
    case Placement::Center:
    case Placement::TopCenter:
    case Placement::BottomCenter:
    case Placement::AddCallout: theDoc.calloutArrow->Activate(anchor, *this); break;
    case Placement::Above:
    case Placement::Below:
    case Placement::ToLeft:
        theDoc.calloutArrow->alternateColor = alternateCalloutColor;
        theDoc.calloutArrow->Activate(anchor.Origin(), *this);
        break;
    case Placement::Mouse: break;
    }
}

// Meaningful only after BuildFrame has placed and sized the scroller. DialogHTML lays its web view
// over this rectangle.
QRectF DialogBox::GetContentRect() const {
    const QPointF corner = scroller.LocalToGlobal({0, contentRectDropPixels});
    return {corner, scroller.Size()};
}
