#include "Toolbox/StoredFields.h"

#include <algorithm>
#include <bit>

namespace {

/// From the length and three letters, which tell apart the names that one element holds; names that
/// share them are told apart in the table.
std::size_t Slot(std::string_view name) {
    if (name.empty())
        return 0;
    const auto letter = [name](std::size_t index) { return static_cast<std::uint8_t>(name[index]); };
    const std::uint32_t key = static_cast<std::uint32_t>(name.size()) << 24 | std::uint32_t{letter(0)} << 16 |
                              std::uint32_t{letter(name.size() / 2)} << 8 | letter(name.size() - 1);
    // The top bits of a multiplicative hash, as many as number the slots.
    return (key * 2654435769U) >> (32 - std::countr_zero(StoredFields::slotCount));
}

} // namespace

StoredFields::StoredFields(XmlNode element) : element(element) {
    fields.reserve(tabledFieldCount);
    element.EachChild([this](XmlNode child) { fields.push_back({child.Name(), child}); });
    if (fields.size() > tabledFieldCount)
        return;

    for (std::size_t index = 0; index < fields.size(); ++index) {
        const std::string_view name = fields[index].name;
        for (std::size_t slot = Slot(name);; slot = (slot + 1) % slotCount) {
            if (!slots[slot]) {
                slots[slot] = static_cast<std::uint8_t>(index + 1);
                break;
            }
            // A later field of a name already there stays out: the first one answers.
            if (fields[slots[slot] - 1].name == name)
                break;
        }
    }
}

XmlNode StoredFields::Child(std::string_view name) const {
    if (fields.size() > tabledFieldCount) {
        const auto found = std::ranges::find(fields, name, &Field::name);
        return found == fields.end() ? XmlNode() : found->node;
    }
    for (std::size_t slot = Slot(name); slots[slot]; slot = (slot + 1) % slotCount) {
        if (const Field& field = fields[slots[slot] - 1]; field.name == name)
            return field.node;
    }
    return XmlNode();
}

std::optional<QString> StoredFields::Text(std::string_view name) const {
    const XmlNode child = Child(name);
    return child ? std::optional(child.Text()) : std::nullopt;
}

void StoredFields::Read(std::string_view name, QString& field) const {
    if (const XmlNode child = Child(name))
        field = child.Text();
}
