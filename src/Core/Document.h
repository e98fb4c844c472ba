#pragma once

#include "Core/LoadResult.h"
#include "Core/MajorMode.h"
#include "Core/Numbering.h"
#include "Core/Palette.h"
#include "Platform/Callback.h"
#include "Platform/Ref.h"

#include <QString>

#include <memory>
#include <optional>
#include <source_location>
#include <vector>

class AlertFlash;
class BatchExporter;
class BottomBar;
class CalloutArrow;
class CameraModule;
class Canvas;
class DialogBox;
class DynamicAssets;
class FileEssentials;
class GUID;
class GenericLoader;
class GlobalError;
class GlobalInit;
class Group;
class Host;
class KeyboardInteraction;
class LaunchScreen;
class Logging;
class NativeImage;
class Pages;
class PanelTrigger;
class Permissions;
class PictureManager;
class Preferences;
class ProgressBar;
class QMRAccount;
class SceneLoader;
class SceneSettings;
class ScreenInteraction;
class SendEmail;
class Settings;
class ShotList;
class Snapshots;
class StackTrace;
class Stage;
class StaticAssets;
class Sync;
class SyncPanel;
class TimeSlices;
class UndoSystem;
class ViewFinder;
class Warnings;
class XmlNode;
class XmlSpool;
struct CatalogueEntry;
struct MajorScreenUpdate;
struct Constants;

enum class DesktopOS { None, Windows, MacOSX };
enum class MobileOS { None, IOS, Android, BB };

/// The hub of the program: it owns one instance of every service, which reach each other only through
/// it, and holds the state of the scene as a whole.
class Document : public Owner {
public:
    /// Detects the system and starts the frame loop and the input; the services follow in `Init`.
    explicit Document(Host& host);
    ~Document() override;

    /// Records the calling operation for crash reports. The first line of every operation but accessors
    /// and inner loops.
    void Trace(std::source_location caller = std::source_location::current()) const;
    /// The program clock: milliseconds since the start.
    qint64 Now() const;

    // Start-up (DocumentStartup.cpp)

    /// Creates the services.
    void Init();
    /// Builds the screen. The scene that was open last is loaded two frames later.
    void Reset();
    void LoadInitialDocument();
    /// Lets start-up finish, however the first load ended.
    void LoadInitialDocumentComplete();
    static QString VersionInfo();
    /// The version without its third part.
    static QString PrintableVersionInfo();
    /// The desktop window is maximised instead.
    static constexpr bool CanDoFullScreen() { return false; }

    // The scene as a whole (Document.cpp)

    static constexpr double defaultFitMargin = 0.9;
    /// Fits the diagram to the screen if `mustAutoFit` is set. Only an animated fit calls `done`.
    void AutoFit(bool animate = false, Callback<> done = {}, double margin = defaultFitMargin);
    /// Leaves no objects, time steps, shots, snapshots, pictures or history.
    void ClearDocument();
    /// An empty, unsaved scene with the default timeline.
    void PrepareNewDocument();
    /// An unsaved scene with two characters facing each other.
    void DefaultDocument();
    /// Whether the scene has changes that are not in its file.
    void SetEdited(bool flag = true) { edited = flag; }
    bool GetEdited() const { return edited; }

    // Messages and busy tests (Document.cpp)

    /// Replaces any open dialog by a message with one "OK" button.
    void QuickAlert(const QString& title, const QString& text);
    void InDevelopment();
    /// True, after telling the user, when no scene file is current.
    bool AutoNoFile();
    void CloseDialog();
    bool IsDialogBusy() const { return bool(currentDialog); }
    /// A dialog is open or a sync runs.
    bool IsBusy() const;
    /// A notice would interrupt nothing: the launch screen shows and nothing is going on.
    bool ReadyForNotifications() const;
    /// On iOS, "" for a line that names another mobile system or its stores; otherwise the line.
    QString CleanPlatformLine(const QString& line) const;

    // Major modes and panels (DocumentModes.cpp)

    /// Every switch pauses the timeline and saves the scene and the preferences.
    void SetMajorMode(MajorMode mode);
    void CloseAllPanels();
    void SetAllInitialPanelStates();

    // Leaving, and the state after an uncaught error (DocumentLifecycle.cpp)

    /// Saves, waits for or offers a sync, and ends the program unless the user decides otherwise.
    void GracefulExit();
    /// Drops the current scene without saving it and returns to the launch screen.
    void ForceClose();
    /// Stops all saving and shows a banner from which the last saved version can be reloaded.
    void DisableAutoSave();
    void ReenableAutoSave();
    void PositionAutoSaveBanner();

    // Saving, and the progress alert (DocumentSave.cpp)

    /// Writes an edited scene to the current file. False only when changes that should have reached the
    /// file did not: the file is then as it was, the scene stays edited and `LastSaveError` says why.
    bool SaveDocument();
    /// The same before another scene takes over; the undo history and unused pictures go first.
    bool SavePrunedDocument();
    const QString& LastSaveError() const { return lastSaveError; }
    /// Fills the root element of a scene file.
    void WrapDocumentAsXML(XmlNode root, XmlSpool* spool = nullptr);

    /// A modal message with a progress bar and no buttons.
    void ProgressAlert(const QString& title, const QString& body);
    void SetAlertProgress(double fraction);
    /// Leaves a dialog that has replaced the progress alert alone.
    void AutoCloseProgressAlert();

    // Loading (DocumentLoad.cpp)

    /// False before the first load has ended and during every load; only a ready scene is saved.
    bool IsDocumentReady() const { return documentReady; }
    void SetDocumentReady(bool ready) { documentReady = ready; }
    /// Objects do not render while anyone holds the token; a load holds one from start to end.
    std::shared_ptr<const MajorScreenUpdate> HoldMajorScreenUpdate();
    bool InMajorScreenUpdate() const { return !majorScreenUpdate.expired(); }

    /// Opens the current file over the next frames, and calls back exactly once however that ends. An
    /// interactive load ends in the editor.
    void LoadDocument(LoadCallback callback, bool interactive);
    bool IsLoading() const { return loader != nullptr; }
    /// The operating system asks for a file to be opened.
    void InvokeHandler(const QString& path);

    /// While a state is restored: work that has to wait until every object has been read.
    void RegisterPostLoad(Callback<> function);
    void ResetPostLoad();
    void RunPostLoad();

    // Labels under the scene's numbering schemes; indices count from 0 (DocumentNumbering.cpp)

    QString MakeCameraNumber(int index, NumberStyle style = NumberStyle::Bare) const;
    QString MakeMulticamMajorNumber(int index) const;
    QString MakeMulticamMinorNumber(int index) const;
    QString MakeVersionNumber(int index, NumberStyle style = NumberStyle::Bare) const;
    /// The index that a typed shot label stands for, or -1.
    int InterpretCameraNumber(const QString& typed) const;
    CameraNumberType GetCameraNumberType() const;
    /// What a prompt calls a label of that type.
    QString GetCameraNumberName() const;
    static QString GetVersionNumberName();
    /// "~" beyond "Z".
    static QString MakeMulticamLetter(int n);
    /// Base 26 with "A" as zero, so "Z" is followed by "BA".
    static QString MakeDoubleLetters(int n);
    /// Plain digits above 3999.
    static QString ArabicToRoman(qint64 n);
    static std::optional<LetterAndNumber> SeparateLettersNumbers(const QString& text);

    // Constants

    static constexpr quint32 selectionColor = 0x0040FF;
    static constexpr auto& colors = Palette::objectColors;
    static constexpr auto& cameraColors = Palette::cameraColors;
    static constexpr double defaultCalloutDistance = 120;

    // The machine

    Host& host;
    /// The root of the display tree.
    Stage& app;
    // Set once by `SystemDetect`.
    /// The desktop build.
    bool desktopVersion = false;
    /// Any desktop system.
    bool reallyDesktopVersion = false;
    DesktopOS desktopOS = DesktopOS::None;
    MobileOS mobileOS = MobileOS::None;
    /// The gap between a callout dialog and its anchor, in layout units. Set by the screen's metrics.
    double calloutDistance = defaultCalloutDistance;
    /// The height of a device's status bar while it shows. Set by the screen's metrics.
    int statusBarSpace = 0;

    // The services, null until start-up has created them and never replaced. By the constructor:

    std::shared_ptr<const Settings> settings;
    std::shared_ptr<const Constants> constants;
    std::shared_ptr<GUID> guid;
    std::shared_ptr<StackTrace> stackTrace;
    std::shared_ptr<Logging> logging;
    std::shared_ptr<ScreenInteraction> screen;
    std::shared_ptr<KeyboardInteraction> keyboard;
    /// The layer that holds the open dialog.
    std::shared_ptr<Group> dialogContainer;
    std::shared_ptr<Permissions> permissions;

    // By `Init`:
    std::shared_ptr<FileEssentials> files;
    std::shared_ptr<CameraModule> cameraModule;
    std::shared_ptr<GenericLoader> genericLoader;
    std::shared_ptr<StaticAssets> staticAssets;
    std::shared_ptr<DynamicAssets> dynamicAssets;
    std::shared_ptr<Preferences> preferences;
    std::shared_ptr<Pages> pages;
    std::shared_ptr<Sync> sync;
    std::shared_ptr<TimeSlices> timeSlices;
    std::shared_ptr<BottomBar> bottomBar;
    std::shared_ptr<UndoSystem> undo;
    std::shared_ptr<PictureManager> pictureManager;
    std::shared_ptr<Snapshots> snapshots;
    std::shared_ptr<Warnings> warnings;
    std::shared_ptr<QMRAccount> qmrAccount;
    std::shared_ptr<BatchExporter> batchExporter;
    std::shared_ptr<NativeImage> nativeImage;
    /// The catalogue of props, lights and set pieces.
    std::vector<CatalogueEntry> genericObjects;

    // By `Reset`:
    std::shared_ptr<Canvas> canvas;
    std::shared_ptr<SceneSettings> sceneSettings;
    std::shared_ptr<LaunchScreen> launchScreen;
    std::shared_ptr<ViewFinder> viewfinder;
    std::shared_ptr<CalloutArrow> calloutArrow;
    std::shared_ptr<AlertFlash> alertFlash;
    std::shared_ptr<SendEmail> sender;
    std::shared_ptr<ShotList> shotList;
    std::vector<Ref<PanelTrigger>> panelTriggers;

    // Owned elsewhere; each may be empty, and each is set by its own class (`globalError` by `GlobalInit`,
    // which owns it), or here for the banner.
    Ref<GlobalInit> globalInit;
    Ref<GlobalError> globalError;
    /// Set by `DialogBox` as a box builds, cleared as it leaves the screen.
    Ref<DialogBox> currentDialog;
    Ref<SyncPanel> syncPanel;
    Ref<Group> autoSaveBanner;

    // The state of the program, written by `Document` alone where no other writer is named

    /// Set only by `SetMajorMode`.
    MajorMode majorMode = MajorMode::Launcher;
    /// When `Init` began, on the program clock.
    qint64 startTime = 0;
    /// `Reset` has finished.
    bool initialized = false;
    /// The launch screen has started.
    bool launched = false;
    /// A file was handed over, so the scene that was open last is not loaded. Set by `GlobalInit`.
    bool cancelLoadInitialDocument = false;
    /// The previous start failed. Set by the recovery of `FileEssentials`, as is the next.
    bool recoveredFromCrash = false;
    /// The unsaved scene of that start was rescued.
    bool recoveredScene = false;
    /// False while the program is in the background.
    bool activated = true;
    /// After an uncaught error nothing is written until the scene has been reloaded.
    bool globalErrorHappened = false;

    // The state of the scene

    /// The next `AutoFit` fits, and clears it. Raised by whatever puts a new scene on screen: a load, a
    /// new scene, a fit that the user asked for.
    bool mustAutoFit = true;

private:
    void SystemDetect();
    void StackLayers();
    void AddShotList();
    void LaunchDelay();
    void ReportCrashRecovery();
    void ReportSharedSettings();

    void ShowLauncher();
    void ShowEditor();
    void ShowViewFinder();
    void SetDiagramVisible(bool visible);
    void EditorBackButtonAction();
    void EditorMenuButtonAction();

    void ListenToLifecycle();
    void ActivateEvent();
    void DeactivateEvent();
    void ExitingEvent();
    void SyncBeforeExit();
    void GracefulExitOKSync(int button);
    void FinalSyncFailure();
    void ForceQuitSync(int button);
    void FinalizeExit();
    void DelayedFinalize();
    void AutoSaveBannerClick();
    void SceneRecoveryOK();

    bool FailSave(const QString& reason);
    void LoadEnded(LoadResult result, const LoadCallback& callback);
    bool HandleCommandFiles(const QString& path);
    void InvokeImplement(const QString& path);
    /// Makes the file, or its copy in "Imported", the current one; gives the reason when it cannot.
    std::optional<QString> PlaceInvokedFile(const QString& path);
    void RefuseInvokedFile(const QString& path, const QString& reason);
    void InvokeDeclined();

    QString lastSaveError;
    Ref<DialogBox> progressAlertBox;
    Ref<ProgressBar> progressBar;
    /// The load that is running.
    std::shared_ptr<SceneLoader> loader;
    std::vector<Callback<>> postLoadFunctions;
    /// A file that was handed over during that load.
    QString heldInvokeFile;
    /// A question or message about a handed-over file.
    Ref<DialogBox> invokeAlert;

    bool edited = false;
    bool documentReady = false;
    std::weak_ptr<const MajorScreenUpdate> majorScreenUpdate;
    int launchCount = 0;
};
