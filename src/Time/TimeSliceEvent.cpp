/*
 * Writes and reads the step reference that events carry in XML.
 */
#include "Time/TimeSliceEvent.h"

#include "Platform/XmlNode.h"

#include <limits>

void TimeSliceEvent::StandardWrapAsXML(XmlNode element) const {
    element.Add("timeSliceUniqueID", timeSliceUniqueID);
    element.Add("sequence", sequence);
}

void TimeSliceEvent::StandardUnwrapXML(XmlNode element) {
    if (const auto id = element.SharedText("timeSliceUniqueID"))
        timeSliceUniqueID = *id;
    // The number already held stays when the element gives no usable one.
    sequence = element.Integer("sequence", 0, std::numeric_limits<int>::max()).value_or(sequence);
}
