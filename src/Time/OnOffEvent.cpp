#include "Time/OnOffEvent.h"

#include "Platform/XmlNode.h"

XmlNode OnOffEvent::WrapAsXML(XmlNode parent) const {
    XmlNode element = parent.AddChild(elementName);
    element.Add("active", active);
    StandardWrapAsXML(element);
    element.Add("disabledRotators", disabledRotators.join(u','));
    return element;
}

void OnOffEvent::UnwrapXML(XmlNode element) {
    element.Read("active", active);
    StandardUnwrapXML(element);
    // Some files spell an empty list "null". Most events disable nothing, which needs no text to split.
    if (const XmlNode ids = element.Child("disabledRotators"); ids && ids.View() != "null")
        disabledRotators = ids.View().empty() ? QStringList() : ids.Text().split(u',', Qt::SkipEmptyParts);
}
