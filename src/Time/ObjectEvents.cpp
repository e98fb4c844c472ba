/*
 * Keeps an object's changes of presence and facing as events in step order, and tells what holds
 * at a step from the last event at or before it. The lookups rely on that order, so edits and
 * resyncs end in SortEvents. An edit is stored at the current step and leaves later events as they
 * are. Step ids are the lasting link to the timeline: SyncWithTimeSlices renews the sequences from
 * them.
 */
#include "Time/ObjectEvents.h"

#include "Core/Document.h"
#include "Objects/CanvasObject.h"
#include "Time/TimeSlices.h"

#include <algorithm>

ObjectEvents::ObjectEvents(Document& theDoc, CanvasObject& theObject)
    : theDoc(theDoc), theObject(theObject) {}

std::optional<OnOffEvent> ObjectEvents::GetOnOffEvent(const QString& timeSliceID) const {
    if (events.empty())
        return std::nullopt;
    const auto own = std::ranges::find(events, timeSliceID, &OnOffEvent::timeSliceUniqueID);
    // The copy is marked, not the stored event. A step without an event of its own gets the last
    // event of the whole record, even one of a later step.
    OnOffEvent event = own != events.end() ? *own : events.back();
    event.nowEvent = own != events.end();
    return event;
}

std::optional<OnOffEvent> ObjectEvents::GetCurrentOnOffEvent() const {
    return GetOnOffEvent(theDoc.timeSlices->GetCurrentTimeSliceID());
}

std::optional<OnOffEvent> ObjectEvents::GetActiveOnOffEvent(int sequence) const {
    if (events.empty())
        return std::nullopt;
    if (const OnOffEvent* event = LastEventUpTo(sequence))
        return *event;
    OnOffEvent absent;
    // Before its first event the object is absent, but it already has the facings with which the
    // record begins.
    absent.disabledRotators = events.front().disabledRotators;
    return absent;
}

bool ObjectEvents::IsPresentAt(int sequence) const {
    const OnOffEvent* event = LastEventUpTo(sequence);
    return event && event->active;
}

// GetActiveState hands out a reference, so the empty list has to outlive the call.
const QStringList ObjectEvents::noneDisabled;

ObjectEvents::ActiveState ObjectEvents::GetActiveState(int sequence) const {
    if (events.empty())
        return {false, noneDisabled};
    if (const OnOffEvent* event = LastEventUpTo(sequence))
        return {event->active, event->disabledRotators};
    return {false, events.front().disabledRotators};
}

// Needs events sorted by sequence. With events at 2 and 5, sequence 4 gives the one at 2, 9 gives
// the one at 5, and 1 gives null, as does an empty record.
const OnOffEvent* ObjectEvents::LastEventUpTo(int sequence) const {
    const auto later =
        std::ranges::find_if(events, [&](const OnOffEvent& event) { return event.sequence > sequence; });
    return later == events.begin() ? nullptr : &*std::prev(later);
}

void ObjectEvents::AddNewOrSetEvent(OnOffEvent event) {
    theDoc.Trace();
    event.timeSliceUniqueID = theDoc.timeSlices->GetCurrentTimeSliceID();
    event.sequence = theDoc.timeSlices->GetCurrentSequence();
    // Matching by id and erasing first keeps the step at one event.
    std::erase_if(events,
                  [&](const OnOffEvent& each) { return each.timeSliceUniqueID == event.timeSliceUniqueID; });
    events.push_back(std::move(event));
    SortEvents();
}

void ObjectEvents::SetRotatorState(const QString& rotatorID, bool enabled) {
    theDoc.Trace();
    // Starts from a copy of the state in effect, so the new event carries over the presence and
    // the other facings.
    OnOffEvent event = GetActiveOnOffEvent(theDoc.timeSlices->GetCurrentSequence()).value_or(OnOffEvent());
    if (enabled)
        event.disabledRotators.removeAll(rotatorID);
    else if (!event.disabledRotators.contains(rotatorID))
        event.disabledRotators.append(rotatorID);
    AddNewOrSetEvent(std::move(event));
}

bool ObjectEvents::CompareEvents(const OnOffEvent& a, const OnOffEvent& b) {
    if (a.active != b.active)
        return false;
    // Where an absent object faces makes no difference.
    return !a.active || std::ranges::is_permutation(a.disabledRotators, b.disabledRotators);
}

void ObjectEvents::RemoveRedundancy() {
    // Of a run of equal events the first stays, since that is where the state begins. The events
    // must be in step order, because only neighbours are compared.
    const auto repeats = std::ranges::unique(events, CompareEvents);
    events.erase(repeats.begin(), repeats.end());
}

void ObjectEvents::RescueRotatorStates() {
    // With a single handle there is no other facing to choose, so no event may disable it.
    if (theObject.GetRotators().size() != 1)
        return;
    for (OnOffEvent& event : events)
        event.disabledRotators.clear();
}

void ObjectEvents::SyncWithTimeSlices() {
    for (OnOffEvent& event : events)
        event.sequence = theDoc.timeSlices->GetSequenceByID(event.timeSliceUniqueID);
    // Must come before the sort and the lookups, which would take the marker for a real place.
    std::erase_if(events, [](const OnOffEvent& event) { return event.sequence == TimeSlices::noSequence; });
    SortEvents();
}

void ObjectEvents::ClearOutTimeSlice(const QString& timeSliceID) {
    std::erase_if(events, [&](const OnOffEvent& event) { return event.timeSliceUniqueID == timeSliceID; });
    SyncWithTimeSlices();
    // Removing a step can make equals meet: present at 2, absent at 3 and present at 4 become one
    // event once step 3 is gone, if the facings agree.
    RemoveRedundancy();
}

void ObjectEvents::SortEvents() {
    if (!std::ranges::is_sorted(events, {}, &OnOffEvent::sequence))
        std::ranges::stable_sort(events, {}, &OnOffEvent::sequence);
}

XmlNode ObjectEvents::WrapAsXML(XmlNode parent) const {
    const XmlNode element = parent.AddChild("ObjectEvents");
    for (const OnOffEvent& event : events)
        event.WrapAsXML(element);
    return element;
}

void ObjectEvents::UnwrapXML(XmlNode element) {
    // Counted first rather than listed: nearly every object is read with events of its own.
    if (events.empty()) {
        std::size_t count = 0;
        element.EachChild(OnOffEvent::elementName, [&count](XmlNode) { ++count; });
        events.reserve(count);
    }
    // Events are added in file order; SyncWithTimeSlices puts them in step order.
    element.EachChild(OnOffEvent::elementName,
                      [this](XmlNode child) { events.emplace_back().UnwrapXML(child); });
}
