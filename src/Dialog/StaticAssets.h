#pragma once

#include "Platform/Display/Artwork.h"

#include <span>

enum class ShotCategory { None, Sizes, Functions };

struct ShotType {
    /// What scene files store.
    const char* code;
    const char* name;
    ShotCategory category;
};

/// The pictures that many parts of the screen repeat, and the table of shot types.
class StaticAssets {
public:
    /// The ground behind the text prompt and the type chooser.
    static constexpr QColor alternateDialogBackground{0x33, 0x33, 0x33};

    /// In the order of the chooser, starting with "Not Set".
    static std::span<const ShotType> ShotTypes();
    /// The name of a code; "" for "", and the code itself when it is unknown.
    static QString ResolveShotType(const QString& code);

    /// 30 x 30.
    const Artwork stopMarkCircle = Artwork::Icon("StopMarkDisc");
    /// Mid-grey bodies that a tint turns into the object's colour: 200 x 200, and 150 x 180 facing up
    /// from the pivot (75, 174).
    const Artwork characterPrototype = Artwork::Icon("CharacterBody");
    const Artwork cameraPrototype = Artwork::Icon("CameraBody");
    /// 180 x 120; each reads as its name says.
    const Artwork tiltUp = Artwork::Icon("TiltUp");
    const Artwork tiltDown = Artwork::Icon("TiltDown");
    const Artwork tiltUpDown = Artwork::Icon("TiltUpDown");

    const Artwork shotListTitleBackground = Artwork::Icon("ShotCardTitle");
    const Artwork shotIconLens = Artwork::Icon("ShotLens");
    const Artwork shotIconFraming = Artwork::Icon("ShotFraming");
    const Artwork shotIconProps = Artwork::Icon("ShotProps");
    const Artwork shotIconEquipment = Artwork::Icon("ShotEquipment");
    const Artwork shotIconCrew = Artwork::Icon("ShotCrew");
};
