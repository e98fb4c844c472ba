#pragma once

#include "Objects/ObjectKind.h"
#include "Platform/Display/Artwork.h"

#include <QString>

/// What one type chooser offers. Catalogue entries belong to `Props`, `Lighting`, `Opening` or, when
/// only scene files may still hold them, `Disabled`.
enum class ObjectFamily { None, Characters, Cameras, Props, Set, Opening, Lighting, Annotations, Disabled };

/// One ready-made prop, light or set piece.
struct CatalogueEntry {
    /// The drawing on the diagram. It is loaded when first asked for.
    Artwork Symbol() const { return Artwork::Symbol(symbolClass); }

    /// What a scene file stores.
    QString key;
    QString name;
    ObjectKind type = ObjectKind::GenericProp;
    ObjectFamily family = ObjectFamily::None;
    /// The place within its family's chooser.
    int sequence = 0;
    /// The share of a chooser cell's width that the icon takes.
    double iconScale = 1;
    double objScaleX = 1;
    double objScaleY = 1;
    bool scalable = false;
    /// The facing of a new object.
    double preferredRotation = 0;
    QString symbolClass;
};
