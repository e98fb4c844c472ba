/*
 * Plays a random user of the program, one action at a time. Act picks the table that suits the
 * current mode, dialog or prompt, draws an action by weight, answers waiting cameras and pickers,
 * and then pauses, which may bring an interruption. ComeToRest ends a run of actions by stopping
 * prompts and playback and cancelling dialogs. Chance comes from the caller's Dice, and the trail
 * keeps the latest notes for failure messages.
 */
#include "stress/RandomUser.h"

#include "Core/ScreenInteraction.h"
#include "Dialog/DialogBox.h"
#include "Platform/SafeFile.h"
#include "Time/TimeSlices.h"
#include "pictures/Photos.h"
#include "support/FakeCamera.h"
#include "support/FakePickers.h"

#include <numeric>

namespace {

constexpr qsizetype trailLength = 40;
constexpr int longerThanAutoSave = 5500;
constexpr int mostDialogsInARow = 10;

} // namespace

RandomUser::RandomUser(Driver& driver, Dice& dice, Range range) : driver(driver), dice(dice), range(range) {}

// In 2 of 100 actions frames are painted, in 49 `host.screen` is reset, and in 49 it stays as it
// was. `holdWorkers` spans the action, the device answers and the pause, and is cleared at the end
// so that it does not reach into what the caller does next.
void RandomUser::Act() {
    TestHost& host = driver.TheHost();
    if (dice.Percent(2))
        host.PaintFrames(host.System().nativeWindows ? dice.OneOf({1.0, 1.0, 1.5}) : 1);
    else if (dice.Percent(50))
        host.screen = {};
    host.holdWorkers = dice.Percent(20);

    Perform(Repertoire());
    AnswerDevices();
    Pause();
    host.holdWorkers = false;
}

// The order of the checks matters: a user who may not go everywhere gets nothing but the way back
// from the launch screen, and an open dialog goes before the mode beneath it. The tables are
// static because the returned span only points at them.
std::span<const RandomUser::Action> RandomUser::Repertoire() const {
    using Self = RandomUser;
    // The weights add up to 100 and so read as percentages. Range::Edits keeps the first four
    // rows, 89 in all, which raises "choose" from 70 to about 79 in 100. A row inserted among
    // those four must be counted in `editingInDialog`.
    static constexpr Action inDialog[] = {
        {70, "choose", &Self::ChooseInDialog},
        {8, "tap in dialog", &Self::TapInDialog},
        {8, "type", &Self::EnterText},
        {3, "drag in dialog", &Self::DragInDialog},
        {3, "tap", &Self::TapAnywhere},
        {2, "tap control", &Self::TapControl},
        {1, "drag", &Self::DragAnywhere},
        {2, "wheel", &Self::TurnWheel},
        {2, "device key", &Self::PressDeviceKey},
        {1, "resize", &Self::Resize},
    };
    static constexpr Action inEditor[] = {
        {14, "tap object", &Self::TapObject},
        {14, "object menu", &Self::OpenObjectMenu},
        {20, "tap selection", &Self::TapSelection},
        {4, "hold selection", &Self::HoldSelection},
        {18, "drag selection", &Self::DragSelection},
        {16, "drag onto object", &Self::DragSelectionOntoObject},
        {14, "add", &Self::AddSomething},
        {3, "tap", &Self::TapAnywhere},
        {2, "hold", &Self::HoldAnywhere},
        {3, "drag", &Self::DragAnywhere},
        {10, "toolbar", &Self::TapToolbar},
        {3, "snapshots", &Self::TapSnapshots},
        {12, "timeline", &Self::TapTimeline},
        {1, "drag toolbar", &Self::DragToolbar},
        {6, "undo or redo", &Self::UndoOrRedo},
        {12, "shot list", &Self::TapShotList},
        {4, "drag in shot list", &Self::DragInShotList},
        {5, "shortcut", &Self::PressShortcut},
        {1, "device key", &Self::PressDeviceKey},
        {2, "wheel", &Self::TurnWheel},
        {1, "pinch", &Self::Pinch},
        {1, "resize", &Self::Resize},
    };
    static constexpr Action atPrompt[] = {
        {10, "tap", &Self::TapAnywhere},       {5, "tap object", &Self::TapObject},
        {4, "toolbar", &Self::TapToolbar},     {2, "drag selection", &Self::DragSelection},
        {2, "shortcut", &Self::PressShortcut}, {1, "shot list", &Self::TapShotList},
        {1, "hold", &Self::HoldAnywhere},
    };
    static constexpr Action onLaunchScreen[] = {
        {20, "launch icon", &Self::TapLaunchIcon},
        {8, "resume", &Self::ResumeEditing},
        {2, "drag", &Self::DragAnywhere},
        {1, "tap control", &Self::TapControl},
        {1, "device key", &Self::PressDeviceKey},
        {1, "wheel", &Self::TurnWheel},
        {1, "resize", &Self::Resize},
        {1, "open from outside", &Self::OpenFromOutside},
    };
    static constexpr Action inViewFinder[] = {
        {12, "tap control", &Self::TapControl},
        {2, "drag", &Self::DragAnywhere},
        {1, "pinch", &Self::Pinch},
        {1, "wheel", &Self::TurnWheel},
        {1, "device key", &Self::PressDeviceKey},
        {1, "resize", &Self::Resize},
    };
    static constexpr Action backToEditor[] = {{1, "resume", &Self::ResumeEditing}};
    static constexpr Action editing[] = {
        {10, "tap object", &Self::TapObject},
        {10, "tap selection", &Self::TapSelection},
        {24, "drag selection", &Self::DragSelection},
        {8, "drag onto object", &Self::DragSelectionOntoObject},
        {14, "timeline", &Self::TapTimeline},
        {10, "shot list", &Self::TapShotList},
        {3, "drag in shot list", &Self::DragInShotList},
    };
    // Within a dialog, an edit stays with the dialog's own rows, the first of `inDialog`.
    constexpr std::size_t editingInDialog = 4;
    static constexpr Action editingAtPrompt[] = {{10, "tap object", &Self::TapObject}};

    const Document& doc = driver.Doc();
    if (doc.majorMode == MajorMode::Launcher && range != Range::Everywhere)
        return backToEditor;
    if (doc.currentDialog)
        return range == Range::Edits ? std::span<const Action>(inDialog).first(editingInDialog) : inDialog;
    if (doc.majorMode == MajorMode::Launcher)
        return onLaunchScreen;
    if (doc.majorMode == MajorMode::ViewFinder)
        return inViewFinder;
    if (doc.screen->InNextStepMode())
        return range == Range::Edits ? std::span<const Action>(editingAtPrompt) : atPrompt;
    return range == Range::Edits ? std::span<const Action>(editing) : inEditor;
}

void RandomUser::MaybeInterrupt() {
    using Self = RandomUser;
    // Those that stay in the editor come first.
    static constexpr Action interruptions[] = {
        {12, "! shortcut", &Self::PressShortcut},
        {3, "! wheel", &Self::TurnWheel},
        {2, "! pinch", &Self::Pinch},
        {3, "! resize", &Self::Resize},
        {2, "! switch away", &Self::SwitchAway},
        {3, "! device key", &Self::PressDeviceKey},
        {1, "! open from outside", &Self::OpenFromOutside},
        {1, "! close window", &Self::CloseWindow},
    };
    // Counts the rows at the end of the table that EditorOnly cuts off. Another action that leaves
    // the scene belongs there too and raises this number.
    constexpr int leavingTheScene = 2;
    if (range != Range::Edits && dice.Percent(3)) {
        const std::span all(interruptions);
        Perform(all.first(all.size() - (range == Range::EditorOnly ? leavingTheScene : 0)));
    }
}

void RandomUser::Perform(std::span<const Action> actions) {
    // The lot is at least 0 and below the sum of the weights; each weight passed is taken off
    // until it turns negative. Among the interruptions a lot of 13 passes the shortcut (13 - 12 =
    // 1) and picks the wheel (1 - 3 = -2). A row is always found, as the weights together exceed
    // the lot.
    int lot = dice.Below(std::transform_reduce(actions.begin(), actions.end(), 0, std::plus(),
                                               [](const Action& action) { return action.weight; }));
    const Action& action = *std::ranges::find_if(
        actions, [&](const Action& candidate) { return (lot -= candidate.weight) < 0; });
    // Noted before it runs, so the trail also names an action that fails midway.
    Note(action.name);
    (this->*action.perform)();
}

void RandomUser::Pause() {
    // One pause in four lasts just 0 to 12 frames, so the next action can meet movement still
    // under way; 74 in 100 settle, and 1 in 100 takes the long wait.
    const int mood = dice.Below(100);
    if (mood < 25)
        driver.StepFrames(dice.Between(0, 12));
    else if (mood < 99)
        driver.Settle();
    else
        driver.Wait(longerThanAutoSave);
    MaybeInterrupt();
}

void RandomUser::AnswerDevices() {
    TestHost& host = driver.TheHost();
    if (host.cameraScreen)
        host.cameraScreen->still = SomePhoto();
    if (host.camera && host.camera->IsRunning()) {
        static const QImage frame = MarkedImage({1280, 720});
        driver.Do([&] { host.camera->SendFrame(dice.Percent(90) ? frame : QImage()); });
    }

    // A picker may stay open over the next actions.
    if (dice.Percent(30))
        return;
    // The exchange empties the requests before the answer, so they are answered once, and several
    // waiting together get a single reply. An empty photo is passed on as an empty path.
    if (host.fileDialog && !std::exchange(host.fileDialog->requests, {}).empty()) {
        Note("answer the file dialog");
        const QByteArray photo = SomePhoto();
        const QString path = driver.HomePath("Photo.jpg");
        EXPECT_EQ(SafeFile::Write(path, photo), std::nullopt);
        host.fileDialog->Choose(photo.isEmpty() ? QString() : path);
    }
    if (host.photoLibrary && !std::exchange(host.photoLibrary->requests, {}).empty()) {
        Note("answer the photo library");
        const QByteArray photo = SomePhoto();
        host.photoLibrary->Reply({.photo = photo.isEmpty() ? std::nullopt : std::optional(photo)});
    }
}

QByteArray RandomUser::SomePhoto() {
    // Besides plain photos the list holds extreme shapes, bytes that are no image, and an empty
    // array, which AnswerDevices turns into an empty choice.
    static const QByteArrayList photos{
        PhotoFile({160, 90}), PhotoFile({90, 120}, 6), PhotoFile({64, 64}, 3), PhotoFile({400, 300}),
        PhotoFile({1, 1}),    PhotoFile({900, 2}),     "no picture",           QByteArray()};
    return dice.OneOf(photos);
}

void RandomUser::ComeToRest() {
    Note("rest");
    Document& doc = driver.Doc();
    // Cancelling one dialog may bring up another, so the program settles and is looked at again. A
    // dialog still found at the tenth look counts as a failure.
    for (int dialog = 0; dialog < mostDialogsInARow; ++dialog) {
        driver.Do([&] {
            doc.screen->StopNextStepMode();
            doc.timeSlices->StopPlayback();
        });
        driver.Settle();
        if (!doc.currentDialog)
            return;
        driver.Do([&] { doc.screen->AutoCancelDialog(); });
    }
    ADD_FAILURE() << "The dialog keeps coming back: " << driver.DialogTitle().toStdString();
}

int RandomUser::PickFresh(const QStringList& names) {
    const int one = dice.Below(names.size());
    const int other = dice.Below(names.size());
    // Of two draws the name chosen less often wins, and a tie goes to the first: with counts 5 and
    // 2 the second is taken. A common name still comes up when both draws hit it.
    const int chosen = timesChosen.value(names[one]) <= timesChosen.value(names[other]) ? one : other;
    ++timesChosen[names[chosen]];
    Note("  " + names[chosen]);
    return chosen;
}

void RandomUser::Note(const QString& text) {
    trail << QString("%1 ms: %2").arg(driver.Doc().Now()).arg(text);
    // Notes come one at a time, so dropping the oldest keeps the trail at 40.
    if (trail.size() > trailLength)
        trail.removeFirst();
}

std::string RandomUser::Trail() const {
    return trail.join(u'\n').toStdString();
}
