#include "Toolbox/StoredFields.h"

#include <algorithm>
#include <memory>

StoredFields::StoredFields(XmlNode element) : element(element) {
    // Each field goes into the table as it is met, while its name is still at hand.
    element.EachChild([this](XmlNode child) {
        const Field field{child.Name(), child.node};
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

XmlNode StoredFields::SearchAll(std::string_view name) const {
    const auto found = std::ranges::find(allFields, name, &Field::name);
    return found == allFields.end() ? XmlNode() : XmlNode(found->node);
}
