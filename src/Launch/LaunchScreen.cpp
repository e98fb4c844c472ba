/*
 * Runs the home screen: it makes the icons, slides their row in, writes the bottom text and turns
 * presses into taps. BuildForeground prepares the row out of view and Start brings it in; Suspend
 * and Resume then stop and restart the screen around other modes. Icons report their pointer
 * events here, where `clickTimer` and the icon's selected state together tell whether a release is
 * a tap. PulseTick runs with the frames between Start or Resume and Suspend.
 */
#include "Launch/LaunchScreen.h"

#include "BottomBar/BottomBar.h"
#include "Core/Document.h"
#include "Core/FileEssentials.h"
#include "Core/KeyboardInteraction.h"
#include "Core/Preferences.h"
#include "Core/SceneSettings.h"
#include "Core/ScreenInteraction.h"
#include "Dialog/QuickScroller.h"
#include "Launch/LaunchAbout.h"
#include "Launch/LaunchAccount.h"
#include "Launch/LaunchNew.h"
#include "Launch/LaunchOpen.h"
#include "Launch/LaunchOrganizeScenes.h"
#include "Launch/LaunchQuit.h"
#include "Launch/LaunchResume.h"
#include "Launch/LaunchSave.h"
#include "Launch/LaunchSettings.h"
#include "Launch/LaunchShare.h"
#include "Launch/LaunchTutorialVideo.h"
#include "Platform/Display/Color.h"
#include "Platform/Display/Label.h"
#include "Platform/Display/Stage.h"
#include "Platform/Display/VectorImage.h"
#include "Platform/Host.h"

namespace {

constexpr quint32 backgroundColor = 0xE3E6EA;

constexpr double versionSize = 16;
constexpr double phoneVersionFactor = 0.7;
constexpr quint32 versionColor = 0x3B4A6B;

// Milliseconds.
constexpr double slideInLength = 1200;
constexpr double easeBackLength = 700;
constexpr int pressFeedbackDelay = 50;
// A full pulse takes 2 * pi times this, about 1571 milliseconds.
constexpr double pulseTimePerRadian = 250;

} // namespace

LaunchScreen::LaunchScreen(Document& theDoc)
    : theDoc(theDoc),
      launchImage(Add<VectorImage>(Artwork::Icon("LaunchSplash"))),
      scroller(Add<QuickScroller>(theDoc)),
      scrollGroup(Create<Group>()),
      versionLabel(Add<Label>()),
      clickTimer(theDoc.host.GetClock()) {
    SetBackground(Rgb(backgroundColor));
    scroller.neverScrollVertically = true;
    scroller.AddContent(scrollGroup);
    // A press on the version text is thus left to what lies beneath it.
    versionLabel.SetPointerEnabled(false);
}

void LaunchScreen::Init() {
    theDoc.Trace();
    InstantiateIcons();
    PositionBackground();
    theDoc.keyboard->RegisterBackButton(Bind([this] { LauncherBackButtonAction(); }), MajorMode::Launcher);
}

void LaunchScreen::InstantiateIcons() {
    launchNew = Share(Create<LaunchNew>(*this));
    launchOpen = Share(Create<LaunchOpen>(*this));
    launchAbout = Share(Create<LaunchAbout>(*this));
    launchTutorialVideo = Share(Create<LaunchTutorialVideo>(*this));
    launchSave = Share(Create<LaunchSave>(*this));
    launchShare = Share(Create<LaunchShare>(*this));
    launchSettings = Share(Create<LaunchSettings>(*this));
    launchManageFiles = Share(Create<LaunchOrganizeScenes>(*this));
    launchResume = Share(Create<LaunchResume>(*this));
    launchAccount = Share(Create<LaunchAccount>(*this));
    // On other systems no Quit icon is made, so code that uses `launchQuit` has to allow for that.
    if (theDoc.desktopVersion || theDoc.mobileOS == MobileOS::Android)
        launchQuit = Share(Create<LaunchQuit>(*this));
}

void LaunchScreen::BuildForeground() {
    theDoc.Trace();
    const double factor = theDoc.screen->smartPhone ? phoneVersionFactor : 1;
    versionLabel.SetText(Document::PrintableVersionInfo());
    versionLabel.SetStyle({.size = versionSize * theDoc.screen->guiScale * factor,
                           .bold = true,
                           .color = Rgb(versionColor),
                           .align = TextAlign::Center});
    BuildScrollGroup();
    PositionEverything();
    PrintBottomText();
    // Parks the row one width out of view, at the position from which Start lets it slide in.
    scroller.SetHorizontalScrollPosition(-scroller.Width());
    // After a reset of the preferences the screen is built a second time, and nothing else starts it.
    if (theDoc.launched)
        Start();
}

void LaunchScreen::Start() {
    theDoc.Trace();
    // A file that was handed over at start-up has gone straight to the editor.
    if (!IsVisible())
        return;
    theDoc.screen->RegisterFrameEvent(*this, &LaunchScreen::PulseTick);
    scroller.ResetToZero(-scroller.Width(), slideInLength);
    ExpandLaunchSave();
}

void LaunchScreen::Suspend() {
    // Start and Resume leave the screen visible when they register PulseTick, so a hidden screen
    // has nothing to stop and a second call does nothing.
    if (!IsVisible())
        return;
    theDoc.Trace();
    theDoc.screen->UnregisterFrameEvent(*this, &LaunchScreen::PulseTick);
    scroller.StopTimer();
    SetVisible(false);
}

// Also registers PulseTick for the first time if Start found the screen hidden and returned early.
void LaunchScreen::Resume() {
    theDoc.Trace();
    theDoc.screen->RegisterFrameEvent(*this, &LaunchScreen::PulseTick);
    // Done while the screen is still hidden, so that the row of the earlier scene does not show
    // first.
    Rebuild();
    SetVisible(true);
    theDoc.bottomBar->SetMajorMode(ToolbarMode::PlainText);
}

void LaunchScreen::Rebuild() {
    theDoc.Trace();
    PrintBottomText();
    BuildScrollGroup();
    PositionForeground();
    // Eases back from wherever the row was scrolled to, unlike Start, which brings it in from
    // outside.
    scroller.ResetToZero(scroller.HorizontalScrollPosition(), easeBackLength);
    ExpandLaunchSave();
}

void LaunchScreen::PrintBottomText() {
    theDoc.bottomBar->SetPlainText(BottomText());
}

QString LaunchScreen::BottomText() const {
    const QString path = theDoc.preferences->CurrentFilename();
    if (path.isEmpty())
        return "Welcome To Plotvane!";
    // Asked before the name is compared, so that a demo scene is announced as one even while it
    // bears the default name.
    if (theDoc.sceneSettings->demoScene)
        return "Viewing Demo Scene";
    if (path == FileEssentials::defaultFilename)
        return "Unsaved Scene!";
    const bool isTemplate = FileEssentials::ExtractTopLevelFolder(path) == FileEssentials::myTemplatesName;
    return QString(isTemplate ? "Editing Template \"%1\"" : "Editing \"%1\"")
        .arg(FileEssentials::ExtractFilename(path));
}

void LaunchScreen::UnloadBitmaps() {
    for (LaunchIcon* icon : Icons())
        icon->UnloadBitmap();
}

void LaunchScreen::LoadBitmaps() {
    // Draws only the pictures whose pixel size has changed or which were unloaded.
    for (LaunchIcon* icon : Icons())
        icon->LoadBitmap();
}

void LaunchScreen::LauncherBackButtonAction() {
    theDoc.Trace();
    // Without the Resume icon in the row, the back button does nothing here. Action is called
    // directly, so the check for the scenes folder in PreAction is left out.
    if (InRow(*launchResume))
        launchResume->Action();
}

void LaunchScreen::ReportMouseDown(LaunchIcon& icon, const PointerEvent& event) {
    // Kept in stage coordinates, against which ReportMouseMove measures how far the pointer has
    // gone.
    mouseDownPoint = event.stagePosition;
    // The delay keeps a press that turns into a drag from flashing.
    clickTimer.Start(pressFeedbackDelay, icon.Bind([&icon] { icon.SetSelected(true); }));
}

void LaunchScreen::ReportMouseMove(LaunchIcon& icon, const PointerEvent& event) {
    // Beyond the margin the press is a drag. The icon still counts as pressed, but its release
    // then finds neither a running timer nor a selected icon and so is no tap.
    if (theDoc.screen->BeyondTouchMargin(mouseDownPoint, event.stagePosition))
        ReportMouseOut(icon);
}

void LaunchScreen::ReportMouseUp(LaunchIcon& icon) {
    theDoc.Trace();
    // A release after 30 milliseconds finds the timer running, one after 80 normally finds the
    // icon selected; either is a tap. While the row is still sliding, neither counts.
    const bool tapped = (icon.IsSelected() || clickTimer.IsRunning()) && !scroller.IsAnimating();
    // Clears both signs of a tap, so it must follow the test above. It comes before the action so
    // that the icon is no longer dark when a menu opens.
    ReportMouseOut(icon);
    if (tapped)
        icon.PreAction();
}

void LaunchScreen::ReportMouseOut(LaunchIcon& icon) {
    // Stopped first, or a pending timer could darken the icon after the press has ended.
    clickTimer.Stop();
    icon.SetSelected(false);
}

void LaunchScreen::PulseTick() {
    // No event tells of a move to a screen of another density.
    if (std::exchange(iconPixelRatio, theDoc.app.PixelRatio()) != theDoc.app.PixelRatio())
        LoadBitmaps();
    // The sine runs from -1 to 1, which gives a pulse from 0 to 1, the range that Pulsate expects.
    const double pulse = 0.5 + std::sin(static_cast<double>(theDoc.Now()) / pulseTimePerRadian) / 2;
    // A pressed icon gets 0, so that the tint does not overwrite its darkening.
    for (LaunchIcon* icon : Icons())
        icon->Pulsate(icon->IsPressed() ? 0 : pulse);
}
