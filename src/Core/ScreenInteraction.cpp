/*
 * Runs the program's work frame by frame: scheduled events first, then background work at most
 * once a second, which includes the idle autosave. Requests to re-render the canvas are gathered
 * into one pending frame event, which waits while a major screen update is on. Jobs that span
 * frames are counted, so that the input lock lasts until the last locking job ends.
 */
#include "Core/ScreenInteraction.h"

#include "Canvas/Canvas.h"
#include "Core/Document.h"
#include "Core/FileEssentials.h"
#include "Core/GlobalInit.h"
#include "Core/Logging.h"
#include "Core/Spinner.h"
#include "Core/StageHighlight.h"
#include "Launch/LaunchAbout.h"
#include "Launch/LaunchScreen.h"
#include "Platform/Display/Stage.h"
#include "Platform/Host.h"
#include "Sync/Sync.h"
#include "Time/TimeSlices.h"

namespace {

// Milliseconds.
constexpr int backgroundInterval = 1000;
constexpr int idleTimeBeforeSave = 4000;
constexpr int quietTimeAfterStart = 5000;
constexpr int screenUpdateDelay = 5;

} // namespace

ScreenInteraction::ScreenInteraction(Document& theDoc) : theDoc(theDoc), holdTimer(theDoc.host.GetClock()) {}

void ScreenInteraction::Init() {
    theDoc.Trace();
    theDoc.app.enterFrame.Connect(Bind([this] { EnterFrame(); }));
    theDoc.app.exitFrame.Connect(Bind([this] { ExitFrame(); }));
    ListenToInput();
    ListenToWindow();
}

void ScreenInteraction::EnterFrame() {
    RunScheduledWork();
    BackgroundFunctions();
    theDoc.logging->ResetFrame();
}

// Allows the next object move, which limits a dragged object to one move per frame however many
// pointer events arrive.
void ScreenInteraction::ExitFrame() {
    okToMove = true;
    EndSwallowedPress();
}

void ScreenInteraction::ResetBackgroundFunctions() {
    lastActionTime = theDoc.Now();
}

void ScreenInteraction::BackgroundFunctions() {
    const qint64 now = theDoc.Now();
    if (!theDoc.globalInit->AppInitialized() || now - lastBackgroundProcess < backgroundInterval)
        return;
    // Stamped before the playback test, so that test too runs only once per interval.
    lastBackgroundProcess = now;
    if (theDoc.timeSlices->GetTimelineMode() == TimelineMode::Play)
        return;

    if (theDoc.timeSlices->NowPlaying() > 0)
        ResetBackgroundFunctions();
    // With the last activity at 10000, a check at 14000 does not save yet, as the limit must be
    // exceeded; the next one, about a second later, does. Resetting the clock first makes the next
    // autosave wait for a full idle period again.
    if (now - lastActionTime > idleTimeBeforeSave) {
        ResetBackgroundFunctions();
        theDoc.SaveDocument();
    }
    if (now - theDoc.startTime >= quietTimeAfterStart)
        RunPeriodicChecks();
    theDoc.files->ScheduledDeletion(/*force=*/false);
}

void ScreenInteraction::RunPeriodicChecks() {
    LaunchScreen& launchScreen = *theDoc.launchScreen;
    launchScreen.PreferenceStoreResetAlert();
    launchScreen.SyncDatabaseCorruptAlert();
    launchScreen.launchAbout->AutoShowChangeLog();
    theDoc.sync->ScheduledSync();
    launchScreen.AutoDeveloperAlert();
    launchScreen.launchAbout->AutoCheckForUpdate();
}

// A later request replaces both the kind and the due time. A delayed one made at 100 is due at
// 105; an immediate one at 102 brings it forward to 102.
void ScreenInteraction::ScheduleScreenUpdate(bool delayed, RenderKind kind) {
    nextScreenUpdateType = kind;
    screenUpdateDue = theDoc.Now() + (delayed ? screenUpdateDelay : 0);
    RegisterFrameEvent(*this, &ScreenInteraction::ScreenUpdateTimerTick);
}

void ScreenInteraction::FlushScreenUpdate() {
    if (IsScreenUpdateDue())
        ScreenUpdateTimerTick();
}

void ScreenInteraction::ScreenUpdateTimerTick() {
    // Returning here leaves the event registered, so the re-render is tried again on later frames.
    if (theDoc.InMajorScreenUpdate() || theDoc.Now() < screenUpdateDue)
        return;
    theDoc.Trace();
    // Done before rendering, so that an update requested during the rendering stays registered.
    UnregisterFrameEvent(*this, &ScreenInteraction::ScreenUpdateTimerTick);
    theDoc.canvas->RenderObjects(nextScreenUpdateType);
}

void ScreenInteraction::StartAsync(bool lock) {
    theDoc.Trace();
    ++aSyncRunning;
    if (lock)
        ++aSyncLockout;
}

// `lock` must be the same as in the matching `StartAsync`, or the lock count goes wrong. A call
// without a running job is ignored, which keeps the counts from going negative.
void ScreenInteraction::EndAsync(bool lock) {
    theDoc.Trace();
    if (aSyncRunning == 0)
        return;
    --aSyncRunning;
    if (lock && aSyncLockout > 0)
        --aSyncLockout;
}

void ScreenInteraction::StartSpinner() {
    theDoc.Trace();
    StopSpinner();
    spinner = theDoc.app.Add<Spinner>(theDoc);
}

void ScreenInteraction::StopSpinner() {
    if (const Ref<Spinner> shown = std::exchange(spinner, nullptr))
        shown->RemoveFromParent();
}

void ScreenInteraction::StartStageHighlight(QPointF point, PulseDirection direction, int size,
                                            double duration, quint32 color) {
    theDoc.Trace();
    KillStageHighlight();
    Canvas& canvas = *theDoc.canvas;
    // Dividing by the zoom keeps the disc's size on the stage the same at any zoom. Size 130 at a
    // `guiScale` of 2 and a zoom of 4 gives 65 canvas units, which show as 260 stage pixels.
    const double canvasSize = std::trunc(size * guiScale / canvas.Zoom());
    stageHighlight = canvas.Add<StageHighlight>(theDoc, direction, canvasSize, duration,
                                                color != 0 ? color : Document::selectionColor);
    stageHighlight->SetPosition(canvas.GlobalToLocal(point));
}

void ScreenInteraction::KillStageHighlight() {
    if (const Ref<StageHighlight> shown = std::exchange(stageHighlight, nullptr))
        shown->RemoveFromParent();
}
