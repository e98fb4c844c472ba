/*
 * Keeps the ordered entries of the timeline and converts them to and from XML. The entries stand
 * both in a display group and in `slices`, and the two are changed together. After an insertion,
 * deletion or load, NormalizeSequence makes `sequence` equal to the index in `slices` again; until
 * then a lookup by id can give an outdated place. Playback is stopped before entries are added to
 * a running timeline or removed, since the animations belong to the steps and refer to them by
 * index.
 */
#include "Time/TimeSlices.h"

#include "BottomBar/BottomBar.h"
#include "Canvas/Canvas.h"
#include "Core/Document.h"
#include "Core/Logging.h"
#include "Time/Playhead.h"
#include "Time/TimeBreak.h"
#include "Time/TimeLabel.h"
#include "Time/TimeNumber.h"
#include "Toolbox/GUID.h"

#include <QSet>

#include <algorithm>

namespace {

/// Pixels before the first entry and after the last.
constexpr double timelineMargin = 10;
constexpr int defaultStepCount = 3;

Slice& CreateSlice(Document& theDoc, SliceKind kind) {
    switch (kind) {
    case SliceKind::TimeNumber: return Create<TimeNumber>(theDoc);
    case SliceKind::TimeLabel: return Create<TimeLabel>(theDoc);
    case SliceKind::TimeBreak: break;
    }
    return Create<TimeBreak>(theDoc);
}

// A break is not among the kinds tried, so UnwrapXML logs an element of that name and skips it.
std::optional<SliceKind> StoredKind(std::string_view name) {
    for (const SliceKind kind : {SliceKind::TimeNumber, SliceKind::TimeLabel}) {
        if (name == SliceKindName(kind))
            return kind;
    }
    return std::nullopt;
}

} // namespace

TimeSlices::TimeSlices(Document& theDoc)
    : theDoc(theDoc), playheadGroup(Add<Playhead>(theDoc)), timeSliceGroup(Add<Group>()) {}

void TimeSlices::Init() {
    theDoc.Trace();
    playheadGroup.Init();
}

void TimeSlices::DefaultTimeline() {
    theDoc.Trace();
    ChangeTimelineMode(TimelineMode::Off);
    ResetTimeSlices();
    for (int step = 0; step < defaultStepCount; ++step)
        AppendSlice(SliceKind::TimeNumber);
    NormalizeSequence();
    GoToFirstTimeSlice();
}

void TimeSlices::ResetTimeSlices() {
    theDoc.Trace();
    // Has to come first, because it reaches the animators through the steps that are about to go.
    // `currentSequence` keeps its old value, so the caller must choose a step once there are
    // entries again.
    StopPlayback();
    slices.clear();
    timeSliceGroup.RemoveAllChildren();
}

Slice& TimeSlices::AppendSlice(SliceKind kind) {
    Slice& slice = CreateSlice(theDoc, kind);
    timeSliceGroup.AddChild(slice);
    slices.emplace_back(slice);
    return slice;
}

Slice& TimeSlices::InsertAppendTimeSlice(SliceKind kind, int sequence, int subSequence, bool sort) {
    theDoc.Trace();
    // Animators name their steps by index.
    StopPlayback();
    Slice& slice = AppendSlice(kind);
    // The pair is the sort key. With `sequence` 2, a `subSequence` of -1 gives (2, -1), ahead of
    // the entry at (2, 0): the new one gets index 2 and the old one 3. With 1 it sorts after (2,
    // 0) and gets index 3 itself.
    slice.sequence = sequence;
    slice.subSequence = subSequence;
    if (sort)
        SortTimeSlices();
    return slice;
}

void TimeSlices::DeleteTimeSlice(int sequence) {
    theDoc.Trace();
    Slice* slice = SliceAt(sequence);
    if (!slice)
        return;
    StopPlayback();
    slice->RemoveFromParent();
    slices.erase(slices.begin() + sequence);
    // Keeps the same entry current when an earlier one goes: with 3 current and 1 deleted, it
    // becomes 2. If the current entry itself goes, the index now means its successor.
    if (currentSequence > sequence)
        --currentSequence;
    // Catches the deletion of a current entry at the end; an emptied list gives -1, which is
    // `noSequence`.
    currentSequence = std::min(currentSequence, static_cast<int>(slices.size()) - 1);

    NormalizeSequence();
    theDoc.canvas->CleanOutTimeSlice(slice->uniqueID);
    GoToNearestTimeSlice();
}

void TimeSlices::SortTimeSlices() {
    std::ranges::stable_sort(
        slices, {}, [](const Ref<Slice>& slice) { return std::pair(slice->sequence, slice->subSequence); });
    NormalizeSequence();
}

void TimeSlices::NormalizeSequence() {
    theDoc.Trace();
    int sequence = 0;
    int number = 0;
    double x = timelineMargin;
    for (const Ref<Slice>& slice : slices) {
        // Labels take a sequence but no number: step, label, step get the sequences 0, 1, 2, and
        // the steps the numbers 1 and 2. The lookup goes by index, so it works before
        // `slice->sequence` is renewed.
        if (TimeNumber* step = GetTimeNumber(sequence))
            step->SetNumber(++number);
        slice->sequence = sequence++;
        slice->subSequence = 0;
        slice->SetX(x);
        x += slice->Width();
    }
    SetSize(x + timelineMargin, theDoc.bottomBar->bottomBarHeight);
    // Step and progress stay as they are; the call moves the playhead to where the entries now
    // lie.
    SetPlayheadPosition(noSequence, playheadProgressSave);
    theDoc.canvas->SyncWithTimeSlices();
}

int TimeSlices::CountTimeSlices(SliceKind kind) const {
    return static_cast<int>(std::ranges::count(slices, kind, &Slice::Kind));
}

double TimeSlices::GetTotalWidth() const {
    // Agrees with the width set in NormalizeSequence: three entries of 40 give 10 + 120 + 10 =
    // 140.
    double width = 2 * timelineMargin;
    for (const Ref<Slice>& slice : slices)
        width += slice->Width();
    return width;
}

Slice* TimeSlices::SliceAt(int sequence) const {
    return sequence >= 0 && sequence < std::ssize(slices) ? slices[sequence].Get() : nullptr;
}

TimeNumber* TimeSlices::GetTimeNumber(int sequence) const {
    return dynamic_cast<TimeNumber*>(SliceAt(sequence));
}

TimeNumber* TimeSlices::GetFirstTimeNumber() const {
    return GetTimeNumber(GetNextTimeNumberSequence(noSequence));
}

TimeNumber* TimeSlices::GetCurrentTimeNumber() const {
    // Stepping back by one lets the current entry itself be found. Without a current entry the
    // search starts at index -1, which SliceAt answers with null.
    return GetTimeNumber(GetNextTimeNumberSequence(currentSequence - 1));
}

QString TimeSlices::GetCurrentTimeSliceID() const {
    const Slice* current = SliceAt(currentSequence);
    return current ? current->uniqueID : QString();
}

int TimeSlices::GetSequenceByID(const QString& uniqueID) const {
    const auto found = std::ranges::find(slices, uniqueID, &Slice::uniqueID);
    return found != slices.end() ? (*found)->sequence : noSequence;
}

int TimeSlices::GetNextTimeNumberSequence(int sequence) const {
    for (int index = sequence + 1; index < std::ssize(slices); ++index) {
        if (GetTimeNumber(index))
            return index;
    }
    return noSequence;
}

XmlNode TimeSlices::WrapAsXML(XmlNode parent) const {
    theDoc.Trace();
    const XmlNode element = parent.AddChild("TimeSlices");
    for (const Ref<Slice>& slice : slices)
        slice->WrapAsXML(element);
    return element;
}

void TimeSlices::UnwrapXML(XmlNode element) {
    theDoc.Trace();
    const std::vector<XmlNode> entries = element.Children();
    if (entries.empty()) {
        DefaultTimeline();
        return;
    }
    QSet<QString> takenIDs;
    for (const XmlNode child : entries) {
        const auto kind = StoredKind(child.Name());
        if (!kind) {
            const QString name = QString::fromUtf8(child.Name());
            theDoc.logging->LogError(QString("Error: TimeSlice \"%1\" Not Configured!").arg(name));
            continue;
        }
        Slice& slice = AppendSlice(*kind);
        slice.UnwrapXML(child);
        // Events name their step by id alone.
        if (slice.uniqueID.isEmpty() || takenIDs.contains(slice.uniqueID))
            slice.uniqueID = theDoc.guid->create();
        takenIDs.insert(slice.uniqueID);
    }
    // Entries with equal keys keep the order of the file, as the sort is stable.
    SortTimeSlices();
    GoToFirstTimeSlice();
    // Labels alone make no timeline; DefaultTimeline discards them with its reset.
    if (!GetFirstTimeNumber())
        DefaultTimeline();
}
