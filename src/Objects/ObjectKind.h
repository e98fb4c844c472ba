#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

/// The exact class of a diagram object: a `SpeedRail` is no `AxisLine` here, a `ShotVersion` no `Caption`.
enum class ObjectKind : std::uint8_t {
    Character,
    Camera,
    Storyboard,
    ImageProp,
    Background,
    AxisLine,
    WalkArrow,
    Track,
    Caption,
    ShotVersion,
    Wall,
    SpeedRail,
    GenericSet,
    GenericProp,
    GenericLight,
    VirtualLine, // The last: a new kind goes before it, or moves `lastObjectKind`.
};
inline constexpr ObjectKind lastObjectKind = ObjectKind::VirtualLine;

/// The class names in the order of `ObjectKind`; they are also the element names of a scene file.
inline constexpr std::array objectKindNames{
    "Character",  "Camera",      "Storyboard",   "ImageProp",   "Background", "AxisLine",
    "WalkArrow",  "Track",       "Caption",      "ShotVersion", "Wall",       "SpeedRail",
    "GenericSet", "GenericProp", "GenericLight", "VirtualLine",
};
static_assert(objectKindNames.size() == static_cast<std::size_t>(lastObjectKind) + 1,
              "every object kind needs its name, in the order of the enum");
static_assert(objectKindNames.size() <= 32, "ObjectKinds keeps one bit of 32 for each kind");

/// "" for a value that is no kind.
constexpr const char* ObjectKindName(ObjectKind kind) {
    const auto index = static_cast<std::size_t>(kind);
    return index < objectKindNames.size() ? objectKindNames[index] : "";
}

constexpr std::optional<ObjectKind> ObjectKindFromName(std::string_view name) {
    for (std::size_t index = 0; index < objectKindNames.size(); ++index) {
        if (name == objectKindNames[index])
            return static_cast<ObjectKind>(index);
    }
    return std::nullopt;
}

/// A set of exact classes, written as a list: `{ObjectKind::Camera, ObjectKind::Track}`.
class ObjectKinds {
public:
    constexpr ObjectKinds() = default;
    constexpr ObjectKinds(std::initializer_list<ObjectKind> kinds) {
        for (const ObjectKind kind : kinds)
            Add(kind);
    }

    constexpr void Add(ObjectKind kind) { bits |= Bit(kind); }
    constexpr bool IsEmpty() const { return bits == 0; }
    constexpr bool Contains(ObjectKind kind) const { return (bits & Bit(kind)) != 0; }
    /// As a filter, the empty set lets every class pass.
    constexpr bool Admits(ObjectKind kind) const { return IsEmpty() || Contains(kind); }

private:
    static constexpr std::uint32_t Bit(ObjectKind kind) { return 1U << static_cast<unsigned>(kind); }

    std::uint32_t bits = 0;
};

/// The classes derived from `LineBasedObject`.
inline constexpr ObjectKinds pathKinds{ObjectKind::AxisLine, ObjectKind::SpeedRail, ObjectKind::WalkArrow,
                                       ObjectKind::Track,    ObjectKind::Wall,      ObjectKind::VirtualLine};
/// `AxisLine` and its subclass.
inline constexpr ObjectKinds axisLineKinds{ObjectKind::AxisLine, ObjectKind::SpeedRail};
/// The classes derived from `AttachedBox`.
inline constexpr ObjectKinds attachedBoxKinds{ObjectKind::Caption, ObjectKind::ShotVersion,
                                              ObjectKind::Storyboard};
