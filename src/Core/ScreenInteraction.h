#pragma once

#include "Canvas/RenderKind.h"
#include "Core/FrameScheduler.h"
#include "Core/NextStep.h"
#include "Platform/Display/InputEvents.h"
#include "Platform/Ref.h"
#include "Platform/Timer.h"

#include <QRectF>

class CanvasObject;
class Document;
class Spinner;
class StageHighlight;

enum class BackgroundTask { None, Sync };
enum class PulseDirection { Grow, Shrink };

/// The program's main loop, the pointer input that no element has consumed, and the screen's measures.
/// Frame events and short delays come from `FrameScheduler`. Points are on the stage throughout.
class ScreenInteraction : public FrameScheduler {
public:
    explicit ScreenInteraction(Document& theDoc);

    /// Starts listening to the frames, the input and the window.
    void Init();

    // The frame loop (ScreenInteraction.cpp)

    /// Counts as user activity, which postpones the idle autosave.
    void ResetBackgroundFunctions();
    /// Asks for one re-render of the canvas on a coming frame; the latest request wins.
    void ScheduleScreenUpdate(bool delayed = false, RenderKind kind = RenderKind::Plain);
    /// A re-render is asked for and has not run yet.
    bool IsScreenUpdateDue() const {
        return IsFrameEventRegistered(*this, &ScreenInteraction::ScreenUpdateTimerTick);
    }
    /// Runs a re-render that is due now at once rather than on the coming frame, unless rendering is held.
    void FlushScreenUpdate();

    /// Brackets a job that spans frames. While a locking job runs, the pointer and notices are refused.
    void StartAsync(bool lock);
    void EndAsync(bool lock);
    bool IsLockedOut() const { return aSyncLockout > 0; }

    void StartSpinner();
    void StopSpinner();
    bool IsSpinnerShown() const { return bool(spinner); }

    static constexpr int defaultHighlightSize = 130;
    static constexpr double defaultHighlightDuration = 250;
    /// Pulses a disc on the canvas, `size` layout units across, in `color` or, for 0, the selection colour.
    void StartStageHighlight(QPointF point, PulseDirection direction, int size = defaultHighlightSize,
                             double duration = defaultHighlightDuration, quint32 color = 0);
    void KillStageHighlight();

    BackgroundTask activeBackgroundTask = BackgroundTask::None;

    // Pointer input (ScreenInteractionInput.cpp)

    /// Offers a release to `takeoverMouseUp`; true when that consumed it.
    bool PreemptMouseUp(PointerEvent& event);
    /// Ends the press where the pointer is, without a tap; a dragged object is dropped there.
    void EndPress();
    /// False for a point outside an open modal dialog.
    bool ModalDialogOK(QPointF point) const;
    /// A modal dialog is open: only its own rows and buttons take input.
    bool IsModal() const { return modalDialog; }
    /// Closes the open dialog. True when there was one and it does not let the closing tap through.
    bool AutoCancelDialog();
    /// For a box that opens without a tap of the user's: as `AutoCancelDialog`, but a prompt about
    /// something on the stage is left to wait behind the coming box and return as it was.
    void MakeWayForNotice();
    /// The pointer has strayed too far from a press to tap.
    bool BeyondTouchMargin(QPointF pressed, QPointF point) const;
    /// Whether a touch or a drag is under way.
    bool ShouldSuspendAnimation() const { return touching || moving; }

    /// Shows a prompt in the toolbar, which the next tap on the diagram answers.
    void StartNextStepMode(const QString& prompt, Callback<void(QPointF)> callback = {},
                           NextStepOptions options = {});
    void StopNextStepMode();
    bool InNextStepMode() const { return nextStepMode; }

    /// Where the most recent touch of the stage began.
    QPointF Touchdown() const { return touch.down; }
    QPointF LastSeen() const { return lastSeen; }

    /// A touch of the stage is in progress. Clearing it keeps the rest of the touch from dragging.
    bool touching = false;
    /// The touch has become a drag.
    bool moving = false;
    /// Highlighter mode: drags draw; taps, holds and pinches do nothing.
    bool drawingMode = false;

    // A component that must own the input for a while sets these. True means the event is consumed.
    Callback<bool(PointerEvent&)> takeoverMouseDown;
    Callback<bool(PointerEvent&)> takeoverMouseMove;
    Callback<bool(PointerEvent&)> takeoverMouseUp;
    Callback<bool(const PinchEvent&)> takeoverPinchZoom;
    Callback<void(const WheelEvent&)> takeoverWheel;

    // Measures and the window (ScreenInteractionMetrics.cpp)

    /// Measures the screen and derives the fields below.
    void UpdateScreenAssessment();
    /// Lays everything out for the present size of the stage.
    void ResizeImplement();
    /// Stores the preference and, on a device, applies it.
    void ConfigureFullScreen(bool on);
    void ReconfigureFullScreen();
    /// The point less the status bar, where that shifts the stage.
    QPointF RealGlobal(QPointF point) const;
    /// The stage without what the expanded shot list covers.
    QRectF GetUsableStageRect() const;
    double GetHorizontalVisualCenter() const;

    /// The radius, in layout units, within which a touch hits a control point.
    static constexpr double controlPointTouchClearance = 25;

    double screenDPI = 0;
    /// Stage pixels per layout unit.
    double guiScale = 1;
    /// The stage is less than 5 inches wide.
    bool smartPhone = false;
    /// The stage is more than 7 inches wide.
    bool largeScreen = true;
    bool narrow = false;
    bool landscape = false;
    /// How far the pointer may stray and still tap.
    double touchMargin = 0;
    /// The zoom limits that suit this screen.
    double tempMinScale = 0;
    double tempMaxScale = 0;
    /// The part of the stage that the system leaves to the program.
    int effectiveWidth = 0;
    int effectiveHeight = 0;

private:
    // The dialog box alone raises and lowers the modal gate, from its `modal` option.
    friend class DialogBox;
    bool modalDialog = false;

    /// Who has the press that is being held.
    enum class Press { None, Stage, Dialog };

    /// One press, the moves that follow it, and its release.
    struct Touch {
        QPointF down;
        /// Movement not yet applied to an object or the canvas.
        QPointF delta;
        int moveCount = 0;
        bool firstMove = true;
        bool holdTap = false;
        bool pinchZooming = false;
        Ref<CanvasObject> moveObject;
        /// What has to be re-rendered at the release.
        RenderKind cleanup = RenderKind::Plain;
    };

    void EnterFrame();
    void ExitFrame();
    void BackgroundFunctions();
    void RunPeriodicChecks();
    void ScreenUpdateTimerTick();

    void ListenToInput();
    void MouseDown(PointerEvent& event);
    void MouseMove(PointerEvent& event);
    void MouseUp(PointerEvent& event);
    void MouseWheel(const WheelEvent& event);
    void OnGestureZoom(const PinchEvent& event);
    void TimerTick();
    void BeginPress(Press owner, QPointF point);
    void PressDialog(PointerEvent& event);
    void Drag();
    void PickUpObject();
    void Pan();
    void Tap();
    void Drop(CanvasObject& object);
    void EndSwallowedPress();
    bool CapturesTaps() const { return nextStepMode && nextStep.captureTaps; }
    void CallbackNextStepMode(QPointF point);

    void ListenToWindow();
    void ResizeEvent();
    void NativeFullScreen(bool fullScreen);
    void NativeDisplayState();
    void CenterNativeWindow();
    void CalculateStatusBarSpace();
    void UpdateEffectiveSize();
    void SaveOldStageSize();

    Document& theDoc;

    qint64 lastActionTime = 0;
    qint64 lastBackgroundProcess = 0;
    RenderKind nextScreenUpdateType = RenderKind::Plain;
    qint64 screenUpdateDue = 0;
    int aSyncRunning = 0;
    int aSyncLockout = 0;
    Ref<Spinner> spinner;
    Ref<StageHighlight> stageHighlight;

    Press press = Press::None;
    QPointF pressPoint;
    /// The pointer has stayed within `touchMargin` of `pressPoint`.
    bool withinMargin = false;
    Touch touch;
    QPointF lastSeen;
    /// No object has been moved yet in this frame.
    bool okToMove = true;
    Timer holdTimer;

    bool nextStepMode = false;
    Callback<void(QPointF)> nextStepCallback;
    NextStepOptions nextStep;

    QSizeF oldStageSize;
};
