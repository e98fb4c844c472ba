/*
 * Turns three constant tables, of props, lights and set pieces, into one list of catalogue
 * entries, and answers questions about entries and default tints. LoadAll appends the tables one
 * after another, and each row takes the kind and family of its table unless it names a family
 * itself. The lookups search the document's genericObjects and not the tables, so an entry is
 * found only once it is in that list. Scene files store the key, so a changed key no longer
 * matches scenes saved with the old one.
 */
#include "Objects/GenericLoader.h"

#include "Core/Document.h"

#include <algorithm>
#include <numbers>
#include <span>

namespace {

// Free becomes a scalable entry, Fixed one that is not.
enum class Size { Fixed, Free };

// Angles are in radians and y grows downwards, so a negative quarter turn points up the screen.
constexpr double up = -std::numbers::pi / 2;
constexpr double right = 0;
// Numbering restarts here for each table: the square table and the sun both get 100. The numbers
// only order entries within a family's chooser.
constexpr int firstSequence = 100;
// These index objectColors for DefaultTint, so reordering that table changes the default tints.
constexpr std::size_t propSwatch = 0;
constexpr std::size_t lightSwatch = 7;

// The tables fill this by position, so a new field belongs at the end with a default, as the
// family has, or every row must change. Plain character pointers let the tables be constants; the
// strings are made when the entries are.
struct Row {
    const char* key;
    const char* name;
    const char* symbolClass;
    double iconScale;
    // Used for both axes, so a piece keeps its proportions.
    double objectScale;
    Size size;
    double facing;
    /// Only where it differs from the table's.
    std::optional<ObjectFamily> family = {};
};

// The order of the rows decides the sequence numbers, so moving a row moves the piece in its
// chooser. The key and the shown name are independent: the row with the key BOTTLE is shown as
// "Cup", and a name can change without touching stored scenes.
constexpr Row props[] = {
    {"SQUARETABLE", "Square Table", "SquareTable", 0.8, 1, Size::Free, up},
    {"OVALTABLE", "Oval Table", "OvalTable", 0.8, 1, Size::Free, up},
    {"ROUNDTABLE", "Round Table", "RoundTable", 1, 1, Size::Free, up},
    {"CHAIR", "Chair", "Chair", 0.8, 1, Size::Fixed, up},
    {"SOFA", "Sofa", "Sofa", 0.9, 1, Size::Fixed, up},
    {"PAPER", "Paper", "Paper", 0.8, 0.7, Size::Fixed, up},
    {"CELLPHONE", "Cell Phone", "CellPhone", 0.8, 0.85, Size::Fixed, up},
    {"LAPTOP", "Laptop", "Laptop", 0.8, 0.9, Size::Fixed, up},
    {"KEYBOARD", "Keyboard", "Keyboard", 0.8, 0.9, Size::Fixed, up},
    {"MONITOR", "Monitor", "Monitor", 0.8, 0.9, Size::Fixed, up},
    {"PLATE", "Plate", "Plate", 0.8, 1, Size::Fixed, up},
    {"BOTTLE", "Cup", "Bottle", 0.8, 1, Size::Fixed, up},
    {"DOG", "Dog", "Dog", 0.8, 1, Size::Fixed, up},
    {"GUN", "Gun", "Gun", 1, 1, Size::Fixed, up},
    {"RIFLE", "Rifle", "Rifle", 1, 1, Size::Fixed, up},
    {"BUSH", "Bush", "Bush", 0.6, 0.6, Size::Free, right},
    {"TREE", "Tree", "Tree", 0.8, 0.8, Size::Free, right},
    {"CAR", "Car", "Car", 0.8, 1, Size::Fixed, right},
    {"MINIBUS", "Mini Bus", "MiniBus", 0.8, 1, Size::Fixed, right},
    {"SEMITRUCK", "Semi Truck", "SemiTruck", 0.8, 1, Size::Fixed, right},
    {"TRUCKTRAILER", "Truck Trailer", "TruckTrailer", 0.8, 1, Size::Fixed, right},
    {"MOTORCYCLE", "Motorcycle", "MotorCycle", 0.8, 0.85, Size::Fixed, right},
    {"TANK", "Tank", "Tank", 0.8, 1, Size::Fixed, right},
    {"SMALLPLANE", "Small Plane", "SmallPlane", 0.8, 1, Size::Fixed, right},
    {"FIGHTERJET", "Fighter Jet", "FighterJet", 0.8, 1, Size::Fixed, right},
    {"COMMERCIALJET", "Commercial Jet", "CommercialJet", 0.8, 1, Size::Fixed, right},
    {"STRAIGHTARROW", "Straight Arrow", "StraightArrow", 0.7, 1, Size::Fixed, right},
    {"CURVEDARROW", "Curved Arrow", "CurvedArrow", 0.7, 1, Size::Fixed, right},
    {"CRANE", "Crane", "Crane", 1, 1, Size::Free, up},
    {"BOOMMIC", "Boom Microphone", "BoomMicrophone", 1, 1, Size::Fixed, up},
    {"MONITORVILLAGE", "Monitor Village", "MonitorVillage", 1, 1, Size::Fixed, up},
    {"EQUIPMENT", "Equipment", "Equipment", 1, 1, Size::Fixed, up},
};

constexpr Row lights[] = {
    {"SUN", "Sun", "Sun", 0.8, 0.6, Size::Fixed, up},
    {"FRESNELSMALL", "Small Fresnel", "FresnelSmall", 0.8, 0.6, Size::Fixed, up},
    {"FRESNELMEDIUM", "Medium Fresnel", "FresnelMedium", 0.8, 0.6, Size::Fixed, up},
    {"FRESNELLARGE", "Large Fresnel", "FresnelLarge", 0.8, 0.6, Size::Fixed, up},
    {"FLO4", "FLO 4 Tubes", "Flo4", 0.8, 0.6, Size::Fixed, up},
    {"FLO2", "FLO 2 Tubes", "Flo2", 0.8, 0.6, Size::Fixed, up},
    {"SINGLEFLOTUBE", "Single FLO Tube", "SingleFloTube", 0.8, 0.6, Size::Fixed, up},
    {"LIGHTPANEL", "Light Panel", "LightPanel", 0.8, 0.6, Size::Fixed, up},
    {"LED", "LED", "LED", 0.8, 0.6, Size::Fixed, up},
    {"LED1x1PANEL", "LED 1x1 Panel", "LEDPanel1x1", 0.8, 0.6, Size::Fixed, up},
    {"OPENFACE", "Open Face", "OpenFace", 0.8, 0.6, Size::Fixed, up},
    {"ELLIPSOIDAL", "Ellipsoidal", "Ellipsoidal", 0.8, 0.6, Size::Fixed, up},
    {"PARLIGHT", "PAR Light", "PAR", 0.8, 0.6, Size::Fixed, up},
    {"SCOOP", "Scoop", "Scoop", 0.8, 0.6, Size::Fixed, up},
    {"CYCLIGHT", "Cyc Light", "CycLight", 0.8, 0.6, Size::Fixed, up},
    {"SOFTBOX", "Soft Box", "SoftBox", 0.8, 0.6, Size::Fixed, up},
    {"PRACTICALLIGHT", "Practical Light", "Practical", 1, 1, Size::Fixed, up},
    {"ZANDOVALLIGHT", "Light On A Stick", "ZandovalLight", 0.8, 0.6, Size::Fixed, up},
    {"BALLOONLIGHT", "Balloon Light", "BalloonLight", 0.8, 0.6, Size::Fixed, up},
    {"CHINABALL", "China Ball", "ChinaBall", 0.8, 0.6, Size::Fixed, up},
    {"BOUNCEBOARD", "Bounce Board", "BounceBoard", 0.8, 0.6, Size::Fixed, up},
    {"SILK", "Silk", "Silk", 0.8, 0.6, Size::Fixed, up},
};

// A row marked Disabled keeps its place in the table so that its key can still be looked up for
// older scenes. It also uses up a number: the small opening takes 105, so the medium opening gets
// 106 and the prison bars 108.
constexpr Row setPieces[] = {
    {"SMALLWINDOW", "Window", "Window", 0.8, 1, Size::Fixed, right},
    {"DOOROPEN", "Open Door", "DoorOpen", 0.8, 0.7, Size::Fixed, right},
    {"DOORCLOSED", "Closed Door", "DoorClosed", 0.8, 0.7, Size::Fixed, right},
    {"DOUBLEDOOROPEN", "Double Open Door", "DoubleDoorOpen", 0.8, 0.7, Size::Fixed, right},
    {"DOUBLEDOORCLOSED", "Double Closed Door", "DoubleDoorClosed", 0.8, 0.7, Size::Fixed, right},
    {"SMALLOPENING", "Small Opening", "SmallOpening", 0.8, 1, Size::Fixed, right, ObjectFamily::Disabled},
    {"MEDIUMOPENING", "Medium Opening", "MediumOpening", 0.8, 1, Size::Fixed, right},
    {"BIGOPENING", "Big Opening", "BigOpening", 0.8, 1, Size::Fixed, right, ObjectFamily::Disabled},
    {"PRISONBARS", "Prison Bars", "PrisonBars", 0.8, 1, Size::Fixed, right},
};

// Adds to whatever the list already holds, which lets one list collect all the tables. A family
// given in the row wins over the one passed in, but the type is the same for the whole table.
void AppendEntries(std::vector<CatalogueEntry>& entries, std::span<const Row> rows, ObjectKind type,
                   ObjectFamily family) {
    int sequence = firstSequence;
    for (const Row& row : rows) {
        entries.push_back({
            .key = row.key,
            .name = row.name,
            .type = type,
            .family = row.family.value_or(family),
            .sequence = sequence++,
            .iconScale = row.iconScale,
            .objScaleX = row.objectScale,
            .objScaleY = row.objectScale,
            .scalable = row.size == Size::Free,
            .preferredRotation = row.facing,
            .symbolClass = row.symbolClass,
        });
    }
}

} // namespace

std::vector<CatalogueEntry> GenericLoader::LoadAll() {
    std::vector<CatalogueEntry> entries;
    AppendEntries(entries, props, ObjectKind::GenericProp, ObjectFamily::Props);
    AppendEntries(entries, lights, ObjectKind::GenericLight, ObjectFamily::Lighting);
    AppendEntries(entries, setPieces, ObjectKind::GenericSet, ObjectFamily::Opening);
    return entries;
}

// Returns null for an unknown key, so callers must check. The pointer leads into the document's
// own list and is good only as long as that list is not rebuilt. Should two entries share a key,
// the first one wins.
const CatalogueEntry* GenericLoader::GetObjectByKey(const QString& key) const {
    const auto entry = std::ranges::find(theDoc.genericObjects, key, &CatalogueEntry::key);
    return entry == theDoc.genericObjects.end() ? nullptr : &*entry;
}

// None means that the key is unknown, whereas a retired piece is still found and reports Disabled.
ObjectFamily GenericLoader::GetObjectFamily(const QString& key) const {
    const CatalogueEntry* entry = GetObjectByKey(key);
    return entry ? entry->family : ObjectFamily::None;
}

// Only props and lights have a tint of their own; any other kind, set pieces included, gets a
// default-constructed transform.
ColorTransform GenericLoader::DefaultTint(ObjectKind kind) {
    switch (kind) {
    case ObjectKind::GenericProp: return objectColors[propSwatch];
    case ObjectKind::GenericLight: return objectColors[lightSwatch];
    default: return {};
    }
}
