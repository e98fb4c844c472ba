#include "Toolbox/StoredFields.h"

#include <algorithm>

StoredFields::StoredFields(XmlNode element) : element(element), children(element.Children()) {
    names.reserve(children.size());
    for (const XmlNode child : children)
        names.push_back(child.Name());
}

XmlNode StoredFields::Child(std::string_view name) const {
    const auto found = std::ranges::find(names, name);
    return found == names.end() ? XmlNode() : children[found - names.begin()];
}

std::optional<QString> StoredFields::Text(std::string_view name) const {
    const XmlNode child = Child(name);
    return child ? std::optional(child.Text()) : std::nullopt;
}

void StoredFields::Read(std::string_view name, QString& field) const {
    if (const XmlNode child = Child(name))
        field = child.Text();
}
