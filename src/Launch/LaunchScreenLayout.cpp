#include "Launch/LaunchScreen.h"

#include "BottomBar/BottomBar.h"
#include "Core/Document.h"
#include "Core/FileEssentials.h"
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
#include "Toolbox/Easing.h"

namespace {

// In the screen's units.
constexpr double deviceMargin = 100;
constexpr double desktopMargin = 30;
constexpr double spacerHeight = 200;
constexpr double phoneRowLift = 25;
/// Every icon and spacer there can be, between the desktop's margins.
constexpr double fullestRowWidth = 1690;

constexpr double phoneScaleFactor = 0.4;
/// A window that is too narrow even for this has to scroll its row.
constexpr double smallestDesktopScale = 0.56;

constexpr double scrollerHeightPixels = 700;
constexpr double spacerAlpha = 0.2;

/// A splash picture of this width spans the stage.
constexpr double fullSplashWidth = 1500;
constexpr double phoneSplashLiftInches = 1.0 / 8;
// Where the middles of the picture and of the row lie, as shares of the height above the toolbar.
constexpr double splashLevel = 1.0 / 3;
constexpr double rowLevel = 3.0 / 4;
/// The corner of the version's box, which is as wide as the picture, in shares of the picture.
constexpr QPointF versionCorner(0.37, 0.43);

constexpr double expandMilliseconds = 600;
/// The share of the expansion that has passed when the icon begins to fade in.
constexpr double fadeInStart = 0.75;

} // namespace

double LaunchScreen::RowScale() const {
    const ScreenInteraction& screen = *theDoc.screen;
    if (!theDoc.desktopVersion)
        return screen.guiScale * (screen.smartPhone ? phoneScaleFactor : 1);
    // Nobody with a mouse looks for icons beyond the window's edge. Fitting the fullest row keeps their
    // size the same while icons come and go.
    return std::clamp(theDoc.app.Width() / fullestRowWidth, smallestDesktopScale, 1.0);
}

void LaunchScreen::BuildScrollGroup() {
    theDoc.Trace();
    theDoc.screen->UnregisterFrameEvent(*this, &LaunchScreen::ExpandTick);
    Preferences& preferences = *theDoc.preferences;
    const bool advertised = preferences.Get(Pref::advertisedTutorials);
    const bool unsaved =
        preferences.CurrentFilename() == FileEssentials::defaultFilename && !theDoc.sceneSettings->demoScene;
    launchSave->pulsating = unsaved;
    launchTutorialVideo->pulsating = !advertised && !unsaved;
    if (unsaved) {
        launchSave->expand = !preferences.Get(Pref::didSaveExpansion);
        if (launchSave->expand) {
            preferences.Set(Pref::didSaveExpansion, true);
            preferences.SavePreferences();
        }
    }

    rowScale = RowScale();
    rowRoom = theDoc.app.Width();
    FillRow(rowScale, unsaved, advertised);
    // Nobody with a mouse looks for icons beyond the window's edge, also where it shows a device's layout.
    // The spacers keep their pixel, so a second try may be needed.
    for (int attempt = 0; attempt < 3 && theDoc.reallyDesktopVersion && RowWidthToCome() > rowRoom; ++attempt)
        FillRow(localScale * rowRoom / RowWidthToCome(), unsaved, advertised);
}

void LaunchScreen::FillRow(double scale, bool unsaved, bool advertised) {
    scrollGroup.RemoveAllChildren();
    scrollGroup.SetWidth(0);
    heightMeasure = 0;
    localScale = scale;

    const double margin = theDoc.desktopVersion ? desktopMargin : deviceMargin;
    AddRoom(margin);
    if (!theDoc.preferences->CurrentFilename().isEmpty()) {
        AddIcon(*launchResume);
        AddSpacer();
    }
    if (!advertised) {
        if (Icons().empty())
            AddRoom(inBetween);
        AddIcon(*launchTutorialVideo);
        AddSpacer();
    }
    if (unsaved)
        AddIcon(*launchSave);
    AddIcon(*launchNew);
    AddIcon(*launchOpen);
    AddIcon(*launchManageFiles);
    AddIcon(*launchShare);
    if (advertised) {
        AddSpacer();
        AddIcon(*launchTutorialVideo);
    }
    AddSpacer();
    AddIcon(*launchAccount);
    AddIcon(*launchSettings);
    AddIcon(*launchAbout);
    if (launchQuit) {
        AddSpacer();
        AddIcon(*launchQuit);
    }
    AddRoom(margin);
}

double LaunchScreen::RowWidthToCome() const {
    const bool saveToCome = InRow(*launchSave) && launchSave->expand;
    return scrollGroup.Width() + (saveToCome ? launchSave->Width() : 0);
}

bool LaunchScreen::RowNeedsRefit() const {
    if (Icons().empty())
        return false;
    if (RowScale() != rowScale)
        return true;
    const double room = theDoc.app.Width();
    return theDoc.reallyDesktopVersion && room != rowRoom &&
           (localScale < rowScale || RowWidthToCome() > room);
}

void LaunchScreen::AddIcon(LaunchIcon& icon) {
    icon.Init();
    icon.SetVisible(!icon.expand);
    icon.SetAlpha(1);
    heightMeasure = std::max(heightMeasure, icon.Height());
    AddToScrollGroup(icon, icon.expand ? 0 : icon.Width());
}

void LaunchScreen::AddSpacer() {
    auto& spacer = Create<Group>();
    spacer.SetSize(1, std::round(spacerHeight * localScale));
    spacer.SetBackground(Rgb(0x000000, spacerAlpha));
    AddToScrollGroup(spacer, spacer.Width());
}

void LaunchScreen::AddToScrollGroup(Element& element, double width) {
    if (scrollGroup.ChildCount() > 0)
        AddRoom(inBetween);
    element.SetX(scrollGroup.Width());
    scrollGroup.AddChild(element);
    scrollGroup.SetWidth(scrollGroup.Width() + width);
}

void LaunchScreen::AddRoom(double units) {
    scrollGroup.SetWidth(scrollGroup.Width() + std::round(units * localScale));
}

std::vector<LaunchIcon*> LaunchScreen::Icons() const {
    return scrollGroup.Children<LaunchIcon>();
}

bool LaunchScreen::InRow(const LaunchIcon& icon) const {
    return icon.Parent() == &scrollGroup;
}

void LaunchScreen::PositionEverything() {
    theDoc.Trace();
    // A hidden row is built when it is shown again.
    if (IsVisible() && RowNeedsRefit())
        BuildScrollGroup();
    PositionBackground();
    PositionForeground();
}

double LaunchScreen::HeightAboveToolbar() const {
    return theDoc.app.Height() - theDoc.bottomBar->bottomBarHeight;
}

void LaunchScreen::PositionBackground() {
    const double stageWidth = theDoc.app.Width();
    SetSize(stageWidth, theDoc.app.Height());

    const double lift = theDoc.screen->smartPhone ? theDoc.screen->screenDPI * phoneSplashLiftInches : 0;
    const double middle = std::max(1.0, splashLevel * HeightAboveToolbar() - lift);
    QSizeF size = launchImage.GetArtwork().ViewBox().size();
    // A wide, low stage must not cut off the picture's top.
    size *= std::min(stageWidth / fullSplashWidth, 2 * middle / size.height());
    launchImage.SetSize(size.width(), size.height());
    launchImage.SetPosition(std::round((stageWidth - size.width()) / 2),
                            std::round(middle - size.height() / 2));
}

void LaunchScreen::PositionForeground() {
    const QSizeF picture = launchImage.Size();
    const QPointF offset(versionCorner.x() * picture.width(), versionCorner.y() * picture.height());
    versionLabel.SetPosition((launchImage.Position() + offset).toPoint());
    versionLabel.SetWidth(picture.width());

    const double width = theDoc.app.Width();
    const double lift = theDoc.screen->smartPhone ? phoneRowLift * localScale : 0;
    scroller.SetSize(width, scrollerHeightPixels);
    scroller.SetPosition(std::round(std::max(0.0, width - RowWidthToCome()) / 2),
                         std::round(rowLevel * HeightAboveToolbar() - heightMeasure / 2 - lift));
    // A wider window may leave less to scroll.
    if (theDoc.launched && !scroller.IsAnimating())
        scroller.AutoContainAll();
}

void LaunchScreen::ExpandLaunchSave() {
    if (!InRow(*launchSave) || !launchSave->expand)
        return;
    baseXPositions.clear();
    for (const Element* element : scrollGroup.Children())
        baseXPositions.push_back(element->X());
    expandStart = theDoc.Now();
    theDoc.screen->RegisterFrameEvent(*this, &LaunchScreen::ExpandTick);
}

void LaunchScreen::ExpandTick() {
    const double progress = Easing::Progress(theDoc.Now() - expandStart, expandMilliseconds);
    const double shift = std::round(launchSave->Width() * Easing::EaseInOutQuad(progress));
    for (int index = scrollGroup.IndexOf(*launchSave) + 1; index < scrollGroup.ChildCount(); ++index)
        scrollGroup.ChildAt(index).SetX(baseXPositions.at(index) + shift);
    if (progress > fadeInStart) {
        launchSave->SetVisible(true);
        launchSave->SetAlpha((progress - fadeInStart) / (1 - fadeInStart));
    }
    if (progress >= 1) {
        theDoc.screen->UnregisterFrameEvent(*this, &LaunchScreen::ExpandTick);
        launchSave->expand = false;
        scrollGroup.SetWidth(scrollGroup.Width() + launchSave->Width());
    }
}
