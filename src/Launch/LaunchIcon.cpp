/*
 * Lays out a launch icon, follows the pointer on it and offers its subclasses a menu and a use
 * counter. MouseDown decides whether a press counts and notes it in `mousePressed`; while that is
 * set, moves, release and leaving are reported to the launch screen, which tells a tap from a drag
 * and calls PreAction. SetSelected and Pulsate write the same colour transform of the picture, so
 * the later call wins.
 */
#include "Launch/LaunchIcon.h"

#include "Core/Document.h"
#include "Core/FileEssentials.h"
#include "Core/Preferences.h"
#include "Core/ScreenInteraction.h"
#include "Dialog/DialogBox.h"
#include "Launch/LaunchScreen.h"
#include "Platform/Display/Bitmap.h"
#include "Platform/Display/ImageEffects.h"
#include "Platform/Display/Label.h"
#include "Platform/Display/Stage.h"

namespace {

// In the launch screen's units.
constexpr double captionGap = 25;
constexpr double captionSize = 18;
/// A caption may reach this far into the gap on either side, which saves the longer ones a line.
constexpr double captionOverhang = 20;
constexpr double phoneCaptionOverhang = 8;
/// Pixels that keep the captions of neighbours apart.
constexpr double captionSeparation = 10;

constexpr double smallestCaptionPixels = 12;
constexpr double phoneIconFactor = 1.2;
constexpr double phoneCaptionFactor = 1.4;
constexpr double lineHeight = 1.2;
/// Keeps a caption of three lines clear of the toolbar.
constexpr double phoneLineHeight = 1;
constexpr quint32 captionColor = 0x1F252D;
constexpr double pressedBrightness = 0.7;

/// Towards red-orange.
ColorTransform PulseTint(double value) {
    // At 1 the strength is 0.5: the picture is dimmed to 0.9 and gains 127.5 red and 16 green. At
    // 0 it is multiplied by 1 and gains nothing, which removes the tint.
    const double strength = value / 2;
    const double dimming = 1 - 0.2 * strength;
    return {dimming, dimming, dimming, 255 * strength, 32 * strength, 0};
}

} // namespace

LaunchIcon::LaunchIcon(LaunchScreen& screen, const char* iconName, const QString& caption)
    : theScreen(screen),
      theDoc(screen.theDoc),
      artwork(Artwork::Icon(iconName)),
      iconImage(Add<Bitmap>()),
      label(Add<Label>(caption)) {
    On(PointerEventType::Down, Bind([this](PointerEvent& event) { MouseDown(event); }));
    On(PointerEventType::Move, Bind([this](PointerEvent& event) {
           if (mousePressed)
               theScreen.ReportMouseMove(*this, event);
       }));
    // The flag is cleared before the report, which may run the icon's action. A release whose
    // press was refused, or had already left the icon, reports nothing.
    On(PointerEventType::Up, Bind([this](PointerEvent&) {
           if (std::exchange(mousePressed, false))
               theScreen.ReportMouseUp(*this);
       }));
    On(PointerEventType::Out, Bind([this](PointerEvent&) {
           if (std::exchange(mousePressed, false))
               theScreen.ReportMouseOut(*this);
       }));
}

double LaunchIcon::Scale() const {
    return theScreen.LocalScale() * (theDoc.screen->smartPhone ? phoneIconFactor : 1);
}

void LaunchIcon::Init() {
    // The picture comes first, because its width decides the room for the caption.
    LoadBitmap();
    const double scale = Scale();
    const double width = iconImage.Width();
    const bool phone = theDoc.screen->smartPhone;
    // Off the phone the size never falls below 12: a scale of 0.5 gives 9, which becomes 12. A
    // scale of 0.9 gives 16.2, cut to 16.
    const double fontSize = std::floor(phone ? captionSize * scale * phoneCaptionFactor
                                             : std::max(captionSize * scale, smallestCaptionPixels));
    // The room shrinks with a font that was rounded down, or a long caption would run into its neighbours.
    // Nor may it reach so far into the gaps that two captions meet, as where a small row keeps its font.
    const double overhangs = 2 * std::min((phone ? phoneCaptionOverhang : captionOverhang) * scale,
                                          (LaunchScreen::inBetween * scale - captionSeparation) / 2);
    // At a scale of 0.9 the font of 16 shrinks the room by 16 / 16.2; a font that was raised to
    // the minimum does not widen it. A gap too narrow for the separation gives a negative
    // overhang, taken as 0.
    const double room = (width + std::max(0.0, overhangs)) * std::min(1.0, fontSize / (captionSize * scale));
    // Rounding one side and using it twice keeps the caption centred: for a width of 100 and a
    // room of 131 it is 16, and the label runs 132 units from -16.
    const double overhang = std::round((room - width) / 2);
    label.SetStyle({.size = fontSize,
                    .bold = true,
                    .color = Rgb(captionColor),
                    .align = TextAlign::Center,
                    .lineHeight = phone ? phoneLineHeight : lineHeight});
    label.SetWidth(width + 2 * overhang);
    label.SetPosition(-overhang, std::round(width + captionGap * scale));
    // Last, since the height of the text depends on the style and width set above.
    SetSize(width, label.Y() + label.TextSize().height());
}

void LaunchIcon::LoadBitmap() {
    const QSize size = (artwork.ViewBox().size() * Scale()).toSize();
    const QSize pixels = size * theDoc.app.PixelRatio();
    // Drawing is skipped while the pixel size is unchanged. UnloadBitmap leaves an empty image,
    // whose size differs, so the next load draws again.
    if (iconImage.Image().size() != pixels)
        iconImage.SetImage(ImageEffects::GreyToned(artwork.Raster(artwork.ViewBox(), pixels)));
    // In layout units: at a pixel ratio of 2, a picture of 200 pixels is shown 100 wide.
    iconImage.SetSize(size.width(), size.height());
}

void LaunchIcon::UnloadBitmap() {
    iconImage.SetImage({});
}

const QString& LaunchIcon::Caption() const {
    return label.Text();
}

void LaunchIcon::PreAction() {
    theDoc.Trace();
    if (theDoc.files->CheckDefaultFolder())
        Action();
}

DialogBox* LaunchIcon::OpenMenu(const QString& title, double width) {
    if (theDoc.currentDialog)
        return nullptr;
    // Anchored at the middle of the icon's top edge.
    return &DialogBox::Open(theDoc, title, width, Modality::Modeless, Placement::Above,
                            LocalToGlobal({Width() / 2, 0}));
}

int LaunchIcon::CountUse(Pref::Count counter) {
    Preferences& preferences = *theDoc.preferences;
    // Capped before the addition, so a counter at the largest int stays there and does not
    // overflow.
    const int count = std::min(preferences.Get(counter), std::numeric_limits<int>::max() - 1) + 1;
    preferences.Set(counter, count);
    preferences.SavePreferences();
    return count;
}

void LaunchIcon::SetSelected(bool on) {
    selected = on;
    const double brightness = on ? pressedBrightness : 1;
    iconImage.SetColorTransform({brightness, brightness, brightness});
}

void LaunchIcon::Pulsate(double value) {
    const double pulse = pulsating ? value : 0;
    // Writes only when the value changes. During a press PulseTick passes 0: the first such call
    // clears the tint, and the following ones leave the darkening by SetSelected alone.
    if (std::exchange(currentPulse, pulse) != pulse)
        iconImage.SetColorTransform(PulseTint(pulse));
}

void LaunchIcon::MouseDown(const PointerEvent& event) {
    theDoc.Trace();
    ScreenInteraction& screen = *theDoc.screen;
    screen.StopSpinner();
    // The order counts: AutoCancelDialog is asked only if the two tests before it let the press
    // through. When it answers true, the press is used up and does not reach the icon.
    if (screen.IsLockedOut() || !screen.ModalDialogOK(event.stagePosition) || screen.AutoCancelDialog())
        return;
    mousePressed = true;
    theScreen.ReportMouseDown(*this, event);
}
