#pragma once

#include "Platform/XmlNode.h"

#include <array>
#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

/// The readers of `XmlNode`, for an element with many fields: its children's names are taken once, and
/// each question finds its child through a small table of them by name, instead of walking the
/// element's children and their names anew.
class StoredFields {
public:
    explicit StoredFields(XmlNode element);

    XmlNode Element() const { return element; }
    bool Has(std::string_view name) const { return static_cast<bool>(Child(name)); }
    /// The first child of that name; an empty handle when there is none. Inline, so that for a name written
    /// in the code the compiler may work the slot out beforehand, and compare the name without a call.
    XmlNode Child(std::string_view name) const {
        if (!allFields.empty())
            return SearchAll(name);
        for (std::size_t slot = Slot(name); slots[slot]; slot = (slot + 1) % slotCount) {
            if (const Field& field = tabledFields[slots[slot] - 1].field; field.name == name)
                return XmlNode(field.node);
        }
        return XmlNode();
    }

    std::optional<QString> Text(std::string_view name) const {
        const XmlNode child = Child(name);
        return child ? std::optional(child.Text()) : std::nullopt;
    }
    std::optional<QString> SharedText(std::string_view name) const {
        const XmlNode child = Child(name);
        return child ? std::optional(child.SharedText()) : std::nullopt;
    }
    std::optional<bool> Bool(std::string_view name) const { return Child(name).Bool(); }
    std::optional<double> Number(std::string_view name) const { return Child(name).Number(); }
    std::optional<double> Number(std::string_view name, double min, double max) const {
        return Child(name).Number(min, max);
    }
    std::optional<int> Integer(std::string_view name, int min, int max) const {
        return Child(name).Integer(min, max);
    }
    std::optional<double> Coordinate(std::string_view name) const { return Child(name).Coordinate(); }
    std::optional<double> Angle(std::string_view name) const { return Child(name).Angle(); }

    // These leave the field alone when there is no value.
    void Read(std::string_view name, QString& field) const {
        if (const XmlNode child = Child(name))
            field = child.Text();
    }
    void Read(std::string_view name, bool& field) const { field = Bool(name).value_or(field); }
    void Read(std::string_view name, double& field) const { field = Number(name).value_or(field); }

    /// A power of two.
    static constexpr std::size_t slotCount = 128;

private:
    /// The bare node, a fraction of a handle's size: the table is filled for every object that is read.
    struct Field {
        std::string_view name;
        pugi::xml_node node;
    };

    /// From the length and three letters, which tell apart the names that one element holds; names that
    /// share them are told apart in the table.
    static constexpr std::size_t Slot(std::string_view name) {
        if (name.empty())
            return 0;
        const auto letter = [name](std::size_t index) { return static_cast<std::uint8_t>(name[index]); };
        const std::uint32_t key = static_cast<std::uint32_t>(name.size()) << 24 |
                                  std::uint32_t{letter(0)} << 16 |
                                  std::uint32_t{letter(name.size() / 2)} << 8 | letter(name.size() - 1);
        // The top bits of a multiplicative hash, as many as number the slots.
        return (key * 2654435769U) >> (32 - std::countr_zero(slotCount));
    }

    /// Beyond this the table would fill up, and a search walks the fields instead.
    static constexpr std::size_t tabledFieldCount = slotCount / 2;

    /// Left unset until a field is put there.
    union FieldSlot {
        FieldSlot() {}
        Field field;
    };

    /// For an element with more fields than the table takes.
    XmlNode SearchAll(std::string_view name) const;

    XmlNode element;
    /// Where the fields fit the table. Held in place: every object that is read takes one of these, and the
    /// heap would hand out a block of this size for each and take it back at once.
    std::array<FieldSlot, tabledFieldCount> tabledFields;
    std::size_t tabledCount = 0;
    /// The fields, once there are more than the table takes; empty until then.
    std::vector<Field> allFields;
    /// By a hash of the name, probed onwards: one more than the index of the first field of that name, or 0.
    std::array<std::uint8_t, slotCount> slots{};
};
