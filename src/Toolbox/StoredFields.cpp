#include "Toolbox/StoredFields.h"

#include <algorithm>
#include <bit>
#include <memory>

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
    // Each field goes into the table as it is met, while its name is still at hand.
    element.EachChild([this](XmlNode child) {
        const Field field{child.Name(), child};
        if (!allFields.empty()) {
            allFields.push_back(field);
            return;
        }
        if (tabledCount == tabledFieldCount) {
            allFields.reserve(2 * tabledFieldCount);
            for (const FieldSlot& slot : tabledFields)
                allFields.push_back(slot.field);
            allFields.push_back(field);
            return;
        }
        for (std::size_t slot = Slot(field.name);; slot = (slot + 1) % slotCount) {
            if (!slots[slot]) {
                std::construct_at(&tabledFields[tabledCount++].field, field);
                slots[slot] = static_cast<std::uint8_t>(tabledCount);
                return;
            }
            // A later field of a name already there stays out: the first one answers.
            if (tabledFields[slots[slot] - 1].field.name == field.name)
                return;
        }
    });
}

XmlNode StoredFields::Child(std::string_view name) const {
    if (!allFields.empty()) {
        const auto found = std::ranges::find(allFields, name, &Field::name);
        return found == allFields.end() ? XmlNode() : found->node;
    }
    for (std::size_t slot = Slot(name); slots[slot]; slot = (slot + 1) % slotCount) {
        if (const Field& field = tabledFields[slots[slot] - 1].field; field.name == name)
            return field.node;
    }
    return XmlNode();
}

std::optional<QString> StoredFields::Text(std::string_view name) const {
    const XmlNode child = Child(name);
    return child ? std::optional(child.Text()) : std::nullopt;
}

std::optional<QString> StoredFields::SharedText(std::string_view name) const {
    const XmlNode child = Child(name);
    return child ? std::optional(child.SharedText()) : std::nullopt;
}

void StoredFields::Read(std::string_view name, QString& field) const {
    if (const XmlNode child = Child(name))
        field = child.Text();
}
