#pragma once

#include <QString>

class XmlNode;

/// Something that happens to an object at one time step.
struct TimeSliceEvent {
    QString timeSliceUniqueID;
    /// The step's place in the strip; derived from the id again after every renumbering.
    int sequence = 0;
    /// Only in the answer of a lookup by id: the event belongs to the step that was asked for.
    bool nowEvent = false;

protected:
    void StandardWrapAsXML(XmlNode element) const;
    void StandardUnwrapXML(XmlNode element);
};
