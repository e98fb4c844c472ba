/*
 * Turns the stage size and screen DPI into the measures the layout runs on: scale, size flags,
 * zoom limits, status bar space and effective size. A resize passes through ResizeEvent to
 * ResizeImplement, which moves the canvas in proportion to the change, so oldStageSize must keep
 * the previous size until that is done. The measures build on one another: statusBarSpace uses
 * guiScale, and the effective height uses statusBarSpace.
 */
#include "Core/ScreenInteraction.h"

#include "BottomBar/BottomBar.h"
#include "Canvas/Canvas.h"
#include "Core/Document.h"
#include "Core/Preferences.h"
#include "Launch/LaunchScreen.h"
#include "Platform/Display/Stage.h"
#include "Platform/Host.h"
#include "Platform/Window.h"
#include "SidePanels/ShotList.h"

namespace {

/// The density at which a layout unit is one pixel.
constexpr double referenceDPI = 132;
constexpr double phoneInches = 5;
constexpr double largeScreenInches = 7;
constexpr double narrowWidth = 600;

constexpr double fingerTouchMargin = 10;
constexpr double mouseTouchMargin = 3;
constexpr double minZoom = 0.05;
constexpr double maxZoom = 2.5;
constexpr double phoneZoomFactor = 0.7;
constexpr double phoneCalloutFactor = 0.6;
constexpr double statusBarHeight = 20;
constexpr QSize windowedSize(1024, 768);

// Only iOS shifts the layout; elsewhere the result is 0 even when statusBarSpace is not.
int StatusBarShift(const Document& theDoc) {
    return theDoc.mobileOS == MobileOS::IOS ? theDoc.statusBarSpace : 0;
}

} // namespace

void ScreenInteraction::ListenToWindow() {
    // Gives the first resize an old size to divide by.
    SaveOldStageSize();
    theDoc.app.resized.Connect(Bind([this] { ResizeEvent(); }));
    if (!theDoc.host.System().nativeWindows)
        return;
    Window& window = theDoc.host.GetWindow();
    window.displayStateChanged.Connect(Bind([this] { NativeDisplayState(); }));
    window.fullScreenChanged.Connect(Bind([this](bool fullScreen) { NativeFullScreen(fullScreen); }));
}

void ScreenInteraction::UpdateScreenAssessment() {
    theDoc.Trace();
    const QSizeF stage = theDoc.app.Size();
    screenDPI = theDoc.host.System().screenDPI;
    landscape = stage.width() > stage.height();
    narrow = stage.width() < narrowWidth;
    // The size flags compare inches, while narrow compares pixels. At 132 DPI a width of 600 is
    // about 4.5 inches, a phone but not narrow; 1024 is about 7.8, a large screen. From 5 to 7
    // inches neither flag is set.
    smartPhone = stage.width() / screenDPI < phoneInches;
    largeScreen = stage.width() / screenDPI > largeScreenInches;

    guiScale = theDoc.desktopVersion ? 1 : screenDPI / referenceDPI;
    touchMargin = theDoc.reallyDesktopVersion ? mouseTouchMargin : fingerTouchMargin * guiScale;
    // At 264 DPI outside the desktop version guiScale is 2; a phone then gets 2 * 0.7 = 1.4, so
    // its zoom runs from 0.07 to 3.5.
    const double zoomScale = guiScale * (smartPhone ? phoneZoomFactor : 1);
    tempMinScale = minZoom * zoomScale;
    tempMaxScale = maxZoom * zoomScale;
    theDoc.calloutDistance = Document::defaultCalloutDistance * (smartPhone ? phoneCalloutFactor : 1);
    UpdateEffectiveSize();
}

void ScreenInteraction::CalculateStatusBarSpace() {
    // A window on a desktop that shows the tablet layout has no status bar above it.
    const bool statusBarShows =
        !theDoc.reallyDesktopVersion && !theDoc.desktopVersion && !theDoc.preferences->Get(Pref::fullScreen);
    theDoc.statusBarSpace = statusBarShows ? static_cast<int>(statusBarHeight * guiScale) : 0;
}

void ScreenInteraction::UpdateEffectiveSize() {
    effectiveWidth = qRound(theDoc.app.Width());
    effectiveHeight = qRound(theDoc.app.Height()) - StatusBarShift(theDoc);
}

QPointF ScreenInteraction::RealGlobal(QPointF point) const {
    return point - QPointF(0, StatusBarShift(theDoc));
}

void ScreenInteraction::SaveOldStageSize() {
    // At least 1 by 1, because ResizeImplement divides by both sides.
    oldStageSize = theDoc.app.Size().expandedTo({1, 1});
}

void ScreenInteraction::ResizeEvent() {
    // Devices run in landscape only.
    const bool turnedUpright = !theDoc.desktopVersion && theDoc.app.Height() > theDoc.app.Width();
    // Before initialization only the size is recorded. An upright resize is dropped without
    // recording it, so the next landscape one still scales from the size last laid out.
    if (!theDoc.initialized)
        SaveOldStageSize();
    else if (!turnedUpright)
        ResizeImplement();
}

void ScreenInteraction::ResizeImplement() {
    theDoc.Trace();
    CalculateStatusBarSpace();
    UpdateEffectiveSize();
    theDoc.bottomBar->Reposition();
    theDoc.launchScreen->PositionEverything();

    Canvas& canvas = *theDoc.canvas;
    // A canvas at x 100 on a stage 1000 wide moves to 150 when the width becomes 1500.
    canvas.SetCanvasPosition({canvas.X() * theDoc.app.Width() / oldStageSize.width(),
                              canvas.Y() * theDoc.app.Height() / oldStageSize.height()});
    theDoc.shotList->ResizeEvent();
    // Must follow the canvas move, which would otherwise scale by 1.
    SaveOldStageSize();

    UpdateScreenAssessment();
    // The first call ran before UpdateScreenAssessment renewed the scale and size flags; this one
    // sees the new values.
    theDoc.bottomBar->Reposition();
    AutoCancelDialog();
    theDoc.AutoFit();
    theDoc.PositionAutoSaveBanner();
}

void ScreenInteraction::ConfigureFullScreen(bool on) {
    theDoc.Trace();
    // Stored first, since CalculateStatusBarSpace reads the preference back.
    theDoc.preferences->Set(Pref::fullScreen, on);
    if (!theDoc.desktopVersion)
        theDoc.host.GetWindow().SetFullScreen(on);
    CalculateStatusBarSpace();
}

void ScreenInteraction::ReconfigureFullScreen() {
    ConfigureFullScreen(theDoc.preferences->Get(Pref::fullScreen));
}

void ScreenInteraction::NativeFullScreen(bool fullScreen) {
    if (!theDoc.initialized)
        return;
    theDoc.Trace();
    if (!fullScreen)
        CenterNativeWindow();
    AutoCancelDialog();
}

void ScreenInteraction::NativeDisplayState() {
    if (theDoc.initialized)
        AutoCancelDialog();
}

void ScreenInteraction::CenterNativeWindow() {
    // Half the spare space goes on each side: a 1920 by 1080 screen leaves 896 by 312, which puts
    // the window at (448, 156).
    const QSize spare = theDoc.host.System().screenSize - windowedSize;
    theDoc.host.GetWindow().SetGeometry({QPoint(spare.width() / 2, spare.height() / 2), windowedSize});
}

QRectF ScreenInteraction::GetUsableStageRect() const {
    return theDoc.app.Rect().adjusted(0, 0, -theDoc.shotList->IsExpandedWidth(), 0);
}

// With a shot list 200 wide on a stage running from 0 to 1000, the centre is 400 rather than 500.
double ScreenInteraction::GetHorizontalVisualCenter() const {
    return GetUsableStageRect().center().x();
}
