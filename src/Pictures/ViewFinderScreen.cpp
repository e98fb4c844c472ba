/*
 * Builds the viewfinder's screen, places its parts and turns wheel and pinch input into zoom.
 * BuildScreen creates the elements and the visit that refers to them; LayOut then positions them,
 * and runs again when a desktop window changes size. Zooming goes through ApplyScale, which scales
 * the preview and has Calculate renew the focal length. A new camera or ratio goes through
 * UpdateIndicators, which also redraws the masks. LayOut needs the imager size, so a camera must
 * have been started before it.
 */
#include "Pictures/ViewFinder.h"

#include "Core/Document.h"
#include "Core/ScreenInteraction.h"
#include "Core/ZoomFactor.h"
#include "Pictures/CameraModule.h"
#include "Platform/Display/Bitmap.h"
#include "Platform/Display/Label.h"
#include "Platform/Display/Shape.h"
#include "Platform/Display/Stage.h"
#include "Platform/Display/VectorImage.h"
#include "Platform/Numbers.h"

#include <QtMath>

namespace {

constexpr double minZoom = 0.15;
constexpr double maxZoom = 45;

constexpr quint32 black = 0x000000;
constexpr double maskAlpha = 0.85;
constexpr double readoutBoxAlpha = 0.7;

// In units of the viewfinder's own scale.
constexpr double readoutSize = 80;
/// None is needed below, where the line has room for descenders.
constexpr QPointF readoutPadding(15, 12);
constexpr double textSize = 26;
constexpr double edgeMargin = 15;
constexpr double backButtonSide = 70;
constexpr double shutterSide = 100;
constexpr double controlGap = 10;
constexpr double controlRise = 20;

constexpr double aspectMarginPixels = 20;

} // namespace

// The order of the initialisers is the stacking order: later children lie in front, so the masks
// cover the preview and the readout's box lies behind its text. Only the preview sits in the
// container, which keeps zoom and rotation away from the masks and texts.
void ViewFinder::BuildScreen() {
    auto& container = Add<Group>();
    visit.emplace(Visit{
        .container = container,
        .preview = container.Add<Bitmap>(),
        .masks = Add<Shape>(),
        .mmBackground = Add<Shape>(),
        .mmLabel = AddText(readoutSize),
        .camLabel = AddText(textSize),
        .aspectLabel = AddText(textSize),
        .backButton = AddControl("ViewfinderBack", backButtonSide, Bind([this] { BackClickImplement(); })),
        .shutter = AddControl("ViewfinderShutter", shutterSide, Bind([this] { ShutterClick(); }))});
    visit->mmLabel.SetPosition((readoutPadding * localScale).toPoint());
    OpenOnTap(visit->camLabel, Bind([this] { CameraClickImplement(); }));
    OpenOnTap(visit->aspectLabel, Bind([this] { AspectClick(); }));
}

Label& ViewFinder::AddText(double size) {
    return Add<Label>(QString(),
                      TextStyle{.size = std::floor(Units(size)), .bold = true, .color = Qt::white});
}

// Opens only if the press began on this same label with no dialog open. With a menu up, the press
// stores null, so the click that follows does not reopen the menu it has just closed.
void ViewFinder::OpenOnTap(Label& label, Callback<> open) {
    // By the time of the click, a tap that only meant to close a dialog has closed it.
    label.On(PointerEventType::Down, Bind([this, &label](PointerEvent&) {
                 visit->pressedLabel = theDoc.currentDialog ? nullptr : &label;
             }));
    label.On(PointerEventType::Click, Bind([this, &label, open](PointerEvent&) {
                 if (visit && visit->pressedLabel == &label)
                     open();
             }));
}

Element& ViewFinder::AddControl(const char* iconName, double side, Callback<> pressed) {
    const double pixels = std::round(Units(side));
    auto& control = Add<VectorImage>(Artwork::Icon(iconName), pixels, pixels);
    // Acts on the press and not on the click. The event is stopped even when a modal dialog keeps
    // the press from counting.
    control.On(PointerEventType::Down, Bind([this, pressed](PointerEvent& event) {
                   event.Stop();
                   if (theDoc.screen->ModalDialogOK(event.stagePosition))
                       pressed();
               }));
    return control;
}

void ViewFinder::LayOut() {
    SetSize(theDoc.app.Width(), theDoc.app.Height());
    visit->container.SetPosition(theDoc.app.Rect().center());
    ApplyScale();
    PlaceControls();
    UpdateIndicators();
}

void ViewFinder::PlaceControls() {
    const double centerX = Width() - Units(edgeMargin + shutterSide / 2);
    // The column's middle lies controlRise above that of the stage. At scale 1 and height 1000 it
    // starts at 500 - 90 - 20 = 390: the back button takes 390 to 460, the shutter 470 to 570.
    double y = Height() / 2 - Units((backButtonSide + controlGap + shutterSide) / 2 + controlRise);
    for (Element* control : {&visit->backButton, &visit->shutter}) {
        control->SetPosition(QPointF(centerX - control->Width() / 2, y).toPoint());
        y += control->Height() + Units(controlGap);
    }
}

void ViewFinder::UpdateIndicators() {
    const double margin = Units(edgeMargin);
    Label& aspectLabel = visit->aspectLabel;
    aspectLabel.SetText(GetAspectText(aspectRatio, aspectRatioName));
    const QPointF corner(Width() - aspectMarginPixels - aspectLabel.TextSize().width(),
                         Height() - margin - aspectLabel.TextSize().height());
    aspectLabel.SetPosition(corner.toPoint());

    // A long name ends in an ellipsis before it reaches the aspect text.
    Label& camLabel = visit->camLabel;
    // Leaves one margin on the left and one before the aspect text: at scale 1, with that text
    // starting at 700, the name gets 670. On a very narrow stage one margin's width remains.
    const double room = std::max(corner.x() - 2 * margin, margin);
    camLabel.SetText(chipName);
    camLabel.SetMaxLines(1);
    // Without a value the limit of an earlier, longer name is lifted again.
    camLabel.SetWidth(camLabel.Style().WidthOf(chipName) > room ? std::optional(room) : std::nullopt);
    camLabel.SetPosition(std::round(margin), aspectLabel.Y());

    CalculateMasks();
    Calculate();
}

// Masks lie only above and below. A stage of 1600 x 1000 with 16:9 shows 900 rows and gets two
// bars of 50; 4:3 would need 1200, the result is negative and nothing is drawn. Old bars are
// cleared before that test.
void ViewFinder::CalculateMasks() {
    const QSizeF frame = CameraFormats::IsSensorAspect(aspectRatio) ? chipSize : aspectRatio;
    const double maskHeight = std::round((Height() - Width() * frame.height() / frame.width()) / 2);
    visit->masks.Clear();
    if (maskHeight <= 0)
        return;
    for (const double top : {0.0, Height() - maskHeight})
        visit->masks.DrawRect({0, top, Width(), maskHeight}, Rgb(black, maskAlpha));
}

// Finds the lens that would give the chosen sensor the same horizontal view. A 36 mm wide sensor
// and a native angle of 60 degrees give 36 / (2 x 0.577) = 31 mm; zoom 2 doubles that to 62.
// MakeCaption later reads this label.
void ViewFinder::Calculate() {
    const double halfAngle = qDegreesToRadians(theDoc.cameraModule->GetNativeFOV()) / 2;
    const double focalLength = chipSize.width() * currentScale / (2 * std::tan(halfAngle));
    Label& mmLabel = visit->mmLabel;
    mmLabel.SetText(Numbers::Format(std::round(focalLength)) + "mm");

    const QSizeF box = mmLabel.TextSize() + QSizeF(2 * mmLabel.X(), mmLabel.Y());
    visit->mmBackground.Clear();
    visit->mmBackground.DrawRect({QPointF(), box.toSize()}, Rgb(black, readoutBoxAlpha));
}

void ViewFinder::Zoom(double factor) {
    currentScale = std::clamp(currentScale * factor, minZoom, maxZoom);
    ApplyScale();
}

// With a stage 1920 wide and a source of 1280 the container's scale is 1.5 at zoom 1 and 3 at zoom
// 2.
void ViewFinder::ApplyScale() {
    // At zoom 1 the source spans the stage.
    visit->container.SetScale(currentScale * Width() / visit->imager.width());
    Calculate();
}

void ViewFinder::SetupMouseTakeovers() {
    if (!visit)
        return;
    ScreenInteraction& screen = *theDoc.screen;
    screen.takeoverWheel = Bind([this](const WheelEvent& event) { Zoom(ZoomFactor(event)); });
    screen.takeoverPinchZoom = Bind([this](const PinchEvent& event) {
        Zoom(ZoomFactor(event));
        return true;
    });
    screen.takeoverMouseDown = Bind([this](PointerEvent&) { return !theDoc.currentDialog; });
    screen.takeoverMouseUp = screen.takeoverMouseDown;
}

// Must run before the visit is reset, because the wheel and pinch handlers reach ApplyScale, which
// uses it without a test.
void ViewFinder::ClearMouseTakeovers() {
    ScreenInteraction& screen = *theDoc.screen;
    screen.takeoverWheel = nullptr;
    screen.takeoverPinchZoom = nullptr;
    screen.takeoverMouseDown = nullptr;
    screen.takeoverMouseUp = nullptr;
}
