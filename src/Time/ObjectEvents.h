#pragma once

#include "Time/OnOffEvent.h"

#include <optional>
#include <vector>

class CanvasObject;
class Document;

/// One object's record of the steps at which its presence or its facings change, in step order.
class ObjectEvents {
public:
    ObjectEvents(Document& theDoc, CanvasObject& theObject);

    void Reset() { events.clear(); }
    int GetNumberOfEvents() const { return static_cast<int>(events.size()); }

    /// The step's own event, marked `nowEvent`; else the last event of the record, unmarked.
    std::optional<OnOffEvent> GetOnOffEvent(const QString& timeSliceID) const;
    std::optional<OnOffEvent> GetCurrentOnOffEvent() const;
    /// The state in effect at a step: absent before the first event, no value without any.
    std::optional<OnOffEvent> GetActiveOnOffEvent(int sequence) const;
    bool IsPresentAt(int sequence) const;
    /// What `GetActiveOnOffEvent` tells, read in place: asked of every object at every step. The list lies
    /// in the events, and holds only until they change.
    struct ActiveState {
        bool present;
        const QStringList& disabledRotators;
    };
    ActiveState GetActiveState(int sequence) const;
    /// The list of an object that follows no step.
    static const QStringList noneDisabled;

    /// Stores the event at the current step, in place of the one that is there.
    void AddNewOrSetEvent(OnOffEvent event);
    /// Switches one facing from the current step on. Follow it with `RemoveRedundancy`.
    void SetRotatorState(const QString& rotatorID, bool enabled);
    /// Drops the events that repeat the one before them.
    void RemoveRedundancy();
    /// An object that is left with a single facing always uses it.
    void RescueRotatorStates();

    /// Takes each event's place from its step and drops the events of steps that are gone.
    void SyncWithTimeSlices();
    void ClearOutTimeSlice(const QString& timeSliceID);

    /// Appends the `ObjectEvents` element.
    XmlNode WrapAsXML(XmlNode parent) const;
    /// Appends the events of an `ObjectEvents` element.
    void UnwrapXML(XmlNode element);

private:
    static bool CompareEvents(const OnOffEvent& a, const OnOffEvent& b);
    const OnOffEvent* LastEventUpTo(int sequence) const;
    void SortEvents();

    Document& theDoc;
    CanvasObject& theObject;
    std::vector<OnOffEvent> events;
};
