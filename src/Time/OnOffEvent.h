#pragma once

#include "Time/TimeSliceEvent.h"

#include <QStringList>

/// An object's state from one step on, until its next event.
struct OnOffEvent : TimeSliceEvent {
    static constexpr const char* elementName = "OnOffEvent";

    bool active = false;
    /// The ids of the turn handles whose facing is not in effect.
    QStringList disabledRotators;

    XmlNode WrapAsXML(XmlNode parent) const;
    void UnwrapXML(XmlNode element);
};
