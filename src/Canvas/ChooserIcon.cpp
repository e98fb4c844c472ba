#include "Canvas/ChooserIcon.h"

#include "Objects/CatalogueEntry.h"

#include <algorithm>
#include <numbers>

namespace {

/// A symbol has no margin of its own, as an icon has, and must leave room for a caption of two lines.
constexpr double shareInsideMargin = 0.85;
constexpr double largestSymbolScale = 0.68;

// The swatches are pale, so that the set stays behind the actors; a small cell needs darker outlines.
constexpr ColorTransform propTint{1.28, 1.28, 1.28, 47, 55, 66};
constexpr ColorTransform lightTint{1.05, 1.15, 0.8, 22, 84, 30};

constexpr double quarterTurn = std::numbers::pi / 2;
constexpr double aslant = -quarterTurn / 2;
constexpr double aslantZoom = 1.25;
/// A long and thin symbol, laid along the cell's diagonal, has room to be drawn larger still.
constexpr double longAslantZoom = 1.45;

struct Pose {
    const char* key;
    double rotation;
    double zoom = 1;
};

/// Symbols face right. These are easier to recognise upright, or fill their cell better aslant.
constexpr Pose poses[] = {
    {"OVALTABLE", quarterTurn},
    {"CHAIR", quarterTurn},
    {"SOFA", quarterTurn},
    {"PAPER", -quarterTurn},
    {"CELLPHONE", -quarterTurn},
    {"LAPTOP", quarterTurn},
    {"KEYBOARD", quarterTurn},
    {"MONITOR", -quarterTurn},
    {"PLATE", -quarterTurn},
    {"BOTTLE", -quarterTurn},
    {"SMALLPLANE", -quarterTurn},
    {"FIGHTERJET", -quarterTurn},
    {"COMMERCIALJET", -quarterTurn},
    {"MONITORVILLAGE", -quarterTurn},
    {"RIFLE", aslant, aslantZoom},
    {"CRANE", aslant, aslantZoom},
    {"BOOMMIC", aslant, aslantZoom},
    {"ZANDOVALLIGHT", aslant, aslantZoom},
    {"SINGLEFLOTUBE", aslant, aslantZoom},
    {"SILK", aslant, longAslantZoom},
};

} // namespace

RowIcon ChooserIcon(const CatalogueEntry& entry) {
    // From above, a door or a window is a mere strip; its icon shows it in a piece of wall.
    if (entry.family == ObjectFamily::Opening)
        return {Artwork::Icon("Chooser" + entry.symbolClass), entry.iconScale};

    RowIcon icon(entry.Symbol(), std::min(entry.iconScale * shareInsideMargin, largestSymbolScale),
                 entry.type == ObjectKind::GenericLight ? lightTint : propTint);
    const auto* pose = std::ranges::find_if(poses, [&](const Pose& each) { return entry.key == each.key; });
    if (pose != std::end(poses)) {
        icon.rotation = pose->rotation;
        icon.scale *= pose->zoom;
    }
    return icon;
}
