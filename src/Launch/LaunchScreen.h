#pragma once

#include "Platform/Display/Group.h"
#include "Platform/HttpClient.h"
#include "Platform/Timer.h"

#include <optional>

class Document;
class Label;
class LaunchAbout;
class LaunchAccount;
class LaunchIcon;
class LaunchNew;
class LaunchOpen;
class LaunchOrganizeScenes;
class LaunchQuit;
class LaunchResume;
class LaunchSave;
class LaunchSettings;
class LaunchShare;
class LaunchTutorialVideo;
class QuickScroller;
class VectorImage;

/// The home screen: the splash picture above one scrolling row of icons. The state of the current scene
/// decides which icons stand in the row, and is spelled out in the toolbar's status line.
class LaunchScreen : public Group {
public:
    /// Room between neighbours in the row, in the screen's units.
    static constexpr double inBetween = 35;

    explicit LaunchScreen(Document& theDoc);

    /// Creates the icons and the background; the row stays empty.
    void Init();
    /// Once the first scene has loaded: the version, the status line and the row, still off screen.
    void BuildForeground();
    /// Slides the row in.
    void Start();
    /// Hides the screen and ends its work per frame.
    void Suspend();
    /// Shows the screen again, up to date.
    void Resume();
    /// Brings the row and the status line up to date in place.
    void Rebuild();
    void PrintBottomText();

    /// Release the icons' pixels, and draw them again.
    void UnloadBitmaps();
    void LoadBitmaps();

    // An icon reports the course of a press; the screen decides whether it was a tap.
    void ReportMouseDown(LaunchIcon& icon, const PointerEvent& event);
    void ReportMouseMove(LaunchIcon& icon, const PointerEvent& event);
    void ReportMouseUp(LaunchIcon& icon);
    void ReportMouseOut(LaunchIcon& icon);

    // The row and the layout (LaunchScreenLayout.cpp)

    void BuildScrollGroup();
    void PositionForeground();
    void PositionEverything();
    /// The icons that stand in the row, from left to right.
    std::vector<LaunchIcon*> Icons() const;
    /// Pixels per unit of this screen.
    double LocalScale() const { return localScale; }

    // Notices, asked for once a second (LaunchScreenNotices.cpp)

    void PreferenceStoreResetAlert();
    void SyncDatabaseCorruptAlert();
    /// Fetches the maker's alert page when it is due, and shows what is new for this version.
    void AutoDeveloperAlert();
    /// The alert page has been asked for and has not answered yet.
    bool DeveloperAlertPending() const { return alertPending; }

    Document& theDoc;

    // Made by `Init`.
    std::shared_ptr<LaunchNew> launchNew;
    std::shared_ptr<LaunchOpen> launchOpen;
    std::shared_ptr<LaunchAbout> launchAbout;
    std::shared_ptr<LaunchTutorialVideo> launchTutorialVideo;
    std::shared_ptr<LaunchSave> launchSave;
    std::shared_ptr<LaunchShare> launchShare;
    std::shared_ptr<LaunchSettings> launchSettings;
    std::shared_ptr<LaunchOrganizeScenes> launchManageFiles;
    std::shared_ptr<LaunchResume> launchResume;
    std::shared_ptr<LaunchAccount> launchAccount;
    /// Null on a system whose programs are not quit by the user.
    std::shared_ptr<LaunchQuit> launchQuit;

private:
    void InstantiateIcons();
    void LauncherBackButtonAction();
    QString BottomText() const;
    void PulseTick();

    void PositionBackground();
    double HeightAboveToolbar() const;
    /// The `LocalScale` that suits the stage as it is now, before the row is fitted into a window.
    double RowScale() const;
    /// Fills the row at that scale.
    void FillRow(double scale, bool unsaved, bool advertised);
    /// The row's width once the Save icon has come in.
    double RowWidthToCome() const;
    bool RowNeedsRefit() const;
    bool InRow(const LaunchIcon& icon) const;
    void AddIcon(LaunchIcon& icon);
    void AddToScrollGroup(Element& element, double width);
    void AddRoom(double units);
    void AddSpacer();
    void ExpandLaunchSave();
    void ExpandTick();

    void DeveloperAlertRequestComplete(const QString& text);

    double localScale = 1;
    /// What `RowScale` was, and how wide the stage, when the row was built.
    double rowScale = 1;
    double rowRoom = 0;
    VectorImage& launchImage;
    QuickScroller& scroller;
    Group& scrollGroup;
    Label& versionLabel;
    /// The height of the tallest icon in the row.
    double heightMeasure = 0;
    double iconPixelRatio = 0;

    /// Runs from a press until the icon darkens.
    Timer clickTimer;
    QPointF mouseDownPoint;

    qint64 expandStart = 0;
    /// Where each element of the row stood when the expansion began.
    std::vector<double> baseXPositions;

    /// When it was last asked whether the alert page is due.
    std::optional<qint64> developerAlertStartTime;
    HttpCall alertLoader;
    bool alertPending = false;
    /// A page that arrived while the update check was on screen, for the next pass that is free.
    std::optional<QString> heldAlertPage;
};
