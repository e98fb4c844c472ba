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
    // Some files spell an empty list "null".
    if (const auto ids = element.Text("disabledRotators"); ids && *ids != u"null")
        disabledRotators = ids->split(u',', Qt::SkipEmptyParts);
}
