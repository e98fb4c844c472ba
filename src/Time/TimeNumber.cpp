/*
 * A numbered step of the strip, which also holds the speeds of its transition. A click goes to the
 * step, or opens its menu if the timeline is already there. The menu inserts and deletes entries
 * through the shared TimeSlices and ends such edits with FinishStripEdit; speed changes pass
 * through SetSpeeds, which keeps open meters in line and stores the undo state.
 */
#include "Time/TimeNumber.h"

#include "BottomBar/BottomBar.h"
#include "Core/Document.h"
#include "Core/SceneLimits.h"
#include "Core/ScreenInteraction.h"
#include "Core/UndoSystem.h"
#include "Dialog/DialogBox.h"
#include "Platform/Display/Label.h"
#include "Platform/XmlNode.h"
#include "Time/TimeLabel.h"
#include "Time/TimeSlices.h"

#include <algorithm>
#include <array>

namespace {

constexpr double stepWidth = 40;
constexpr double fontSize = 18;
// Milliseconds, indexed by speed from 0, the slowest, to maxSpeed: speed 4 takes 4000.
constexpr std::array<qint64, TimeNumber::maxSpeed + 1> durationBySpeed{20000, 15000, 10000, 7000, 4000, 1000};

int ReadSpeed(XmlNode element, const char* name) {
    const double speed = element.Number(name).value_or(TimeNumber::defaultSpeed);
    // Clamped while still a double, so a huge number cannot overflow the int, and the result is a
    // valid index into durationBySpeed. Fractions are cut off: 2.7 gives 2.
    return static_cast<int>(std::clamp<double>(speed, 0, TimeNumber::maxSpeed));
}

void ShowLevel(NormalMenuItem* meter, int level) {
    // There is no meter to update unless the menu is open, and one that already shows the level
    // needs no redraw.
    if (!meter || meter->cycleValue == level)
        return;
    meter->cycleValue = level;
    meter->DrawGraphics();
}

} // namespace

TimeNumber::TimeNumber(Document& theDoc)
    : Slice(theDoc, SliceKind::TimeNumber), transition(theDoc), numberLabel(AddLabel(fontSize)) {}

void TimeNumber::SetNumber(int number) {
    numberLabel.SetText(QString::number(number));
    // The width is the same for all numbers, unlike that of a text label.
    FitAround(numberLabel, stepWidth * theDoc.bottomBar->localScale);
}

const QString& TimeNumber::NumberText() const {
    return numberLabel.Text();
}

TransitionDurations TimeNumber::CalculateDurations() const {
    return {.actor = durationBySpeed.at(actorSpeed), .camera = durationBySpeed.at(cameraSpeed)};
}

void TimeNumber::Action() {
    theDoc.Trace();
    theDoc.screen->ResetBackgroundFunctions();
    // Resting means no progress towards the next step: at 0.4 of the way from this step a click
    // returns to it instead of opening the menu.
    const bool restsHere = theTimeSlices.TimelineIsActive() &&
                           theTimeSlices.GetCurrentSequence() == sequence &&
                           theTimeSlices.PlayheadProgress() == 0;
    // While paused, a second click on the step that a fast move is heading for opens the menu
    // without waiting for the arrival.
    const bool headsHere = theTimeSlices.GetTimelineMode() == TimelineMode::Pause &&
                           theTimeSlices.CurrentFastArrival() == sequence;
    if (restsHere || headsHere)
        ContextMenu();
    else
        theTimeSlices.GoToTime(sequence);
}

void TimeNumber::ContextMenu() {
    theDoc.Trace();
    DialogBox& menu = OpenMenu("Edit Time");

    menu.AddSection("Time");
    menu.AddRow("Insert Time Before", Bind([this] { MenuInsertTimeBefore(); }), {"InsertTimeBefore", 0.5});
    menu.AddRow("Insert Time After", Bind([this] { MenuInsertTimeAfter(); }), {"InsertTimeAfter", 0.5});
    // The last numbered step cannot be deleted; labels do not count here.
    if (theTimeSlices.CountTimeSlices(SliceKind::TimeNumber) > 1)
        menu.AddRow("Delete Time", Bind([this] { MenuDeleteTime(); }), {"RowDelete", 0.6});

    menu.AddSection("Label");
    menu.AddRow("Insert Section Label...", Bind([this] { MenuInsertLabelBefore(); }));

    menu.AddSection("Animation Speed");
    // Both meters are kept, since a change of one speed may have to redraw the other.
    actorMeter = menu.AddLevel("Actor Speed", actorSpeed, Bind([this](int level) { MenuActorSpeed(level); }));
    cameraMeter =
        menu.AddLevel("Camera Speed", cameraSpeed, Bind([this](int level) { MenuCameraSpeed(level); }));
    menu.AddCheck("Same Speed", sameSpeed, Bind([this](bool same) { MenuSame(same); }));
    menu.Build();
}

bool TimeNumber::AdmitsSlice() {
    // Labels and breaks count towards the limit too, as Slices holds entries of all kinds.
    return SceneLimits::Admits(theDoc, SceneLimits::steps, std::ssize(theTimeSlices.Slices()));
}

void TimeNumber::MenuInsertTimeBefore() {
    theDoc.Trace();
    if (!AdmitsSlice())
        return;
    // The -1 puts the new step before this one. Its final place is then read from the returned
    // entry, because inserting shifts the sequences.
    const Slice& step = theTimeSlices.InsertAppendTimeSlice(SliceKind::TimeNumber, sequence, -1, true);
    theTimeSlices.GoToTimeIfActive(step.sequence, true);
    FinishStripEdit();
}

void TimeNumber::MenuInsertTimeAfter() {
    theDoc.Trace();
    if (!AdmitsSlice())
        return;
    const Slice& step = theTimeSlices.InsertAppendTimeSlice(SliceKind::TimeNumber, sequence, 1, true);
    theTimeSlices.GoToTimeIfActive(step.sequence, true);
    FinishStripEdit();
}

void TimeNumber::MenuDeleteTime() {
    theDoc.Trace();
    theTimeSlices.DeleteTimeSlice(sequence);
    FinishStripEdit();
}

void TimeNumber::MenuInsertLabelBefore() {
    theDoc.Trace();
    if (!AdmitsSlice())
        return;
    Slice& label = theTimeSlices.InsertAppendTimeSlice(SliceKind::TimeLabel, sequence, -1, true);
    // A label is no step to stand on, so the timeline goes to the step nearest to this one.
    theTimeSlices.GoToNearestTimeSlice(sequence);
    FinishStripEdit();
    // Comes after the undo state is stored, so cancelling the dialog leaves a label with its
    // default text, and a new text becomes an undo state of its own.
    dynamic_cast<TimeLabel&>(label).MenuEditLabel();
}

void TimeNumber::MenuActorSpeed(int level) {
    SetSpeeds(level, sameSpeed ? level : cameraSpeed);
}

void TimeNumber::MenuCameraSpeed(int level) {
    SetSpeeds(sameSpeed ? level : actorSpeed, level);
}

void TimeNumber::MenuSame(bool same) {
    sameSpeed = same;
    // Speeds that are joined meet at their mean, rounded down: 2 and 5 both become 3. Separating
    // them changes neither, but still stores an undo state.
    const int mean = (actorSpeed + cameraSpeed) / 2;
    SetSpeeds(same ? mean : actorSpeed, same ? mean : cameraSpeed);
}

void TimeNumber::SetSpeeds(int actor, int camera) {
    theDoc.Trace();
    // Both speeds are set before the state is saved, so a joint change is undone in one go.
    actorSpeed = actor;
    cameraSpeed = camera;
    ShowLevel(actorMeter.Get(), actorSpeed);
    ShowLevel(cameraMeter.Get(), cameraSpeed);
    theDoc.undo->SaveState();
}

void TimeNumber::AdditionalWrapAsXML(XmlNode element) const {
    element.Add("cameraSpeed", cameraSpeed);
    element.Add("actorSpeed", actorSpeed);
    element.Add("sameSpeed", sameSpeed);
}

void TimeNumber::AdditionalUnwrapXML(XmlNode element) {
    cameraSpeed = ReadSpeed(element, "cameraSpeed");
    actorSpeed = ReadSpeed(element, "actorSpeed");
    // Joined unless the file says exactly "false", so a scene without the entry gets joined
    // speeds.
    sameSpeed = element.Text("sameSpeed") != QStringLiteral("false");
}
