/*
 * Brings the document up in stages and launches the program once a scene is ready. The constructor
 * sets up the services that the later stages rest on, Init adds more of them, and Reset builds the
 * canvas, the panels and the layer order, so they have to run in that sequence. Reset then
 * registers LaunchDelay as a frame event, which starts loading the scene and waits for the ready
 * flag that LoadInitialDocumentComplete sets. The crash marker set in Init is taken away when that
 * wait ends.
 */
#include "Core/Document.h"

#include "BottomBar/BottomBar.h"
#include "Canvas/Canvas.h"
#include "Core/FileEssentials.h"
#include "Core/KeyboardInteraction.h"
#include "Core/Logging.h"
#include "Core/Pages.h"
#include "Core/Preferences.h"
#include "Core/SceneSettings.h"
#include "Core/ScreenInteraction.h"
#include "Core/Snapshots.h"
#include "Core/StackTrace.h"
#include "Core/UndoSystem.h"
#include "Core/Warnings.h"
#include "Dialog/AlertFlash.h"
#include "Dialog/CalloutArrow.h"
#include "Dialog/DialogAlert.h"
#include "Dialog/DynamicAssets.h"
#include "Dialog/PanelTrigger.h"
#include "Dialog/StaticAssets.h"
#include "Export/BatchExporter.h"
#include "Launch/LaunchScreen.h"
#include "Launch/SendEmail.h"
#include "Objects/GenericLoader.h"
#include "Pictures/CameraModule.h"
#include "Pictures/NativeImage.h"
#include "Pictures/Permissions.h"
#include "Pictures/PictureManager.h"
#include "Pictures/ViewFinder.h"
#include "Platform/Display/Stage.h"
#include "Platform/Host.h"
#include "Platform/Settings.h"
#include "SidePanels/ShotList.h"
#include "Sync/QMRAccount.h"
#include "Sync/Sync.h"
#include "Time/TimeSlices.h"
#include "Toolbox/Constants.h"
#include "Toolbox/GUID.h"

namespace {

constexpr int initialLoadFrame = 2;
constexpr int earliestLaunchFrame = 18;

// Types derived from Owner, FileEssentials for one, go through Create and Share; the others go to
// make_shared.
template <class Service, class... Args>
std::shared_ptr<Service> Make(Args&... args) {
    if constexpr (std::derived_from<Service, Owner>)
        return Share(Create<Service>(args...));
    else
        return std::make_shared<Service>(args...);
}

std::shared_ptr<const Settings> ReadSettings(const Folders& folders) {
    return std::make_shared<Settings>(folders.installation.filePath(Settings::fileName),
                                      folders.settings.filePath(Settings::fileName));
}

// The first match wins and case counts: "AND 33" passes the first two tests and gives Android,
// while a runtime that names none of the three gives None.
MobileOS MobileOSNamedBy(const QString& runtimeVersion) {
    if (runtimeVersion.contains("IOS"))
        return MobileOS::IOS;
    if (runtimeVersion.contains("QNX"))
        return MobileOS::BB;
    return runtimeVersion.contains("AND") ? MobileOS::Android : MobileOS::None;
}

} // namespace

// Members are initialised in the order the class declares them, whatever the order here, and
// constants dereferences settings, so settings has to be declared first.
Document::Document(Host& host)
    : host(host),
      app(host.GetStage()),
      settings(ReadSettings(host.GetFolders())),
      constants(Make<Constants>(*settings)),
      guid(Make<GUID>(host)) {
    stackTrace = Make<StackTrace>(*this);
    Trace();
    logging = Make<Logging>(*this);
    SystemDetect();
    ListenToLifecycle();

    screen = Make<ScreenInteraction>(*this);
    screen->Init();
    screen->UpdateScreenAssessment();
    keyboard = Make<KeyboardInteraction>(*this);
    keyboard->Init();

    // Made once here, unlike the layers that Reset makes anew; StackLayers takes it off the stage
    // and puts it back.
    dialogContainer = Share(app.Add<Group>());
    permissions = Make<Permissions>(*this);
}

Document::~Document() {
    app.RemoveAllChildren();
}

void Document::SystemDetect() {
    Trace();
    const SystemDescription& system = host.System();
    const bool mac = system.osName.contains("Mac OS");
    // Has to be settled before Init, as FileEssentials picks the export folder by desktopVersion.
    // Either a matching name or nativeWindows is enough.
    reallyDesktopVersion = mac || system.osName.contains("Windows") || system.nativeWindows;
    desktopVersion = reallyDesktopVersion;
    if (reallyDesktopVersion)
        desktopOS = mac ? DesktopOS::MacOSX : DesktopOS::Windows;
    // A desktop stays one at every size of its window: a window as wide as a tablet once stood in for
    // one, and then exported to a sharing panel that a desktop does not have.
    mobileOS = MobileOSNamedBy(system.runtimeVersion);
}

void Document::Init() {
    Trace();
    startTime = Now();

    // Before the preferences, which are rebuilt after a failed start.
    files = Make<FileEssentials>(*this);
    // A start that breaks off between here and EndCrashRecovery in LaunchDelay leaves the marker
    // for the next one to find; work moved ahead of this call is not covered.
    files->StartCrashDetection();
    if (const QString& trouble = host.GetSettingsClaim().lockTrouble; !trouble.isEmpty())
        logging->LogError(trouble);
    // Before the toolbar, which has a camera button only where there is a camera.
    cameraModule = Make<CameraModule>(*this);
    genericLoader = Make<GenericLoader>(*this);
    genericObjects = GenericLoader::LoadAll();
    staticAssets = Make<StaticAssets>();
    dynamicAssets = Make<DynamicAssets>(*this);
    preferences = Make<Preferences>(*this);
    preferences->Init();
    pages = Make<Pages>(*this);
    sync = Make<Sync>(*this);
    sync->Init();
    logging->SetLoggingFontSize();

    // The toolbar holds the timeline, whose playhead takes its size from the toolbar.
    timeSlices = Make<TimeSlices>(*this);
    bottomBar = Make<BottomBar>(*this);
    bottomBar->Init();
    timeSlices->Init();

    undo = Make<UndoSystem>(*this);
    pictureManager = Make<PictureManager>(*this);
    snapshots = Make<Snapshots>(*this);
    warnings = Make<Warnings>(*this);
    qmrAccount = Make<QMRAccount>(*this);
    batchExporter = Make<BatchExporter>(*this);
    nativeImage = Make<NativeImage>(*this);
}

void Document::Reset() {
    Trace();
    canvas = Make<Canvas>(*this);
    canvas->SetVisible(false);
    canvas->SetSize(app.Width(), app.Height());
    // Centred in the space the toolbar leaves: a stage of 1000 by 800 with a bar of 60 gives x 500
    // and y 370.
    canvas->SetPosition(app.Width() / 2, (app.Height() - bottomBar->bottomBarHeight) / 2);
    canvas->minScale = screen->tempMinScale;
    canvas->maxScale = screen->tempMaxScale;
    sceneSettings = Make<SceneSettings>(*this);
    launchScreen = Make<LaunchScreen>(*this);
    viewfinder = Make<ViewFinder>(*this);
    calloutArrow = Make<CalloutArrow>(*this);
    bottomBar->Reset();
    alertFlash = Make<AlertFlash>(*this);
    StackLayers();

    launchScreen->Init();
    preferences->ConfigureSystemSettings();
    timeSlices->DefaultTimeline();
    bottomBar->CalculateButtons();
    bottomBar->UpdateButtons();
    sender = Make<SendEmail>(*this);
    AddShotList();
    logging->Reset();
    initialized = true;

    logging->StartLogTimer();
    screen->RegisterFrameEvent(*this, &Document::LaunchDelay);
    screen->ResizeImplement();
}

void Document::StackLayers() {
    // Later children lie above earlier ones. The bar is added at index 4, so the dialogs go in at
    // 5 on a phone, over the bar, and at 4 elsewhere, which pushes the bar up to 5.
    app.RemoveAllChildren();
    app.AddChild(*canvas);
    app.AddChild(*launchScreen);
    app.AddChild(*viewfinder);
    app.AddChild(*calloutArrow);
    app.AddChild(*bottomBar);
    // A phone has no room to keep its dialogs clear of the toolbar.
    app.AddChildAt(*dialogContainer, app.IndexOf(*bottomBar) + (screen->smartPhone ? 1 : 0));
    app.AddChild(*alertFlash);
}

void Document::AddShotList() {
    const int aboveCanvas = app.IndexOf(*canvas) + 1;
    shotList = Make<ShotList>(*this);
    app.AddChildAt(*shotList, aboveCanvas);
    shotList->Init();

    auto& trigger = Create<PanelTrigger>(*this, *shotList);
    // The same index again puts the trigger directly above the canvas and lifts the shot list by
    // one, from 1 to 2; both stay below the launch screen.
    app.AddChildAt(trigger, aboveCanvas);
    panelTriggers.emplace_back(trigger);
    SetDiagramVisible(false);
}

void Document::LaunchDelay() {
    Trace();
    ++launchCount;
    // Tested for equality so that loading starts once. If it is cancelled at that count, the
    // launch goes on waiting until something else makes the document ready.
    if (launchCount == initialLoadFrame && !cancelLoadInitialDocument)
        LoadInitialDocument();
    // Both conditions have to hold: a scene that is ready at count 5 still waits for 18, and from
    // 18 on each frame looks at the ready flag again.
    if (launchCount < earliestLaunchFrame || !IsDocumentReady())
        return;

    screen->UnregisterFrameEvent(*this, &Document::LaunchDelay);
    launchScreen->Start();
    launched = true;
    files->EndCrashRecovery();
    // Clears the flag while reading it, so another pass through Reset does not report the same
    // recovery twice.
    if (std::exchange(recoveredFromCrash, false))
        ReportCrashRecovery();
    if (host.GetSettingsClaim().shared)
        ReportSharedSettings();
}

void Document::ReportSharedSettings() {
    // An answer is asked for, so that a later box stands in front of this one instead of hiding it.
    DialogAlert& alert = DialogAlert::Create(
        *this, "Another Copy May Be Running",
        "Plotvane may be running on another computer, or not answering on this one, with the same settings "
        "folder:\r\r" +
            QDir::toNativeSeparators(host.GetFolders().settings.absolutePath()) +
            "\r\rIf it is, changes to the preferences made in one copy may be lost by the other. Close the "
            "other copy to be sure.",
        {}, AlertSize::Large, Modality::Modeless);
    alert.RegisterButton("OK");
    alert.SetCancelButton(0);
    alert.Show();
}

void Document::ReportCrashRecovery() {
    QString text = "Plotvane has recovered from a failed startup.";
    if (recoveredScene)
        text += "\r\rYour unsaved work has been moved to \"Imported/Recovered Scene\".";
    DialogAlert::Ask(*this, "Recovered From Crash", text, {"OK"}, {}, AlertSize::Large);
}

// Both branches end in LoadInitialDocumentComplete, whatever the load result, since LaunchDelay
// would otherwise go on waiting for a ready document.
void Document::LoadInitialDocument() {
    Trace();
    if (preferences->IsNoFile())
        LoadInitialDocumentComplete();
    else
        LoadDocument(Bind([this](LoadResult) { LoadInitialDocumentComplete(); }), /*interactive=*/false);
}

void Document::LoadInitialDocumentComplete() {
    Trace();
    launchScreen->BuildForeground();
    launchScreen->PositionForeground();
    // Last, because it releases LaunchDelay, whose call to Start then finds the foreground built
    // and placed.
    SetDocumentReady(true);
}

QString Document::VersionInfo() {
    return Host::ProgramVersion();
}

QString Document::PrintableVersionInfo() {
    constexpr int patchPart = 2;
    QStringList parts = VersionInfo().split(u'.');
    if (parts.size() > patchPart)
        parts.removeAt(patchPart);
    return parts.join(u'.');
}
