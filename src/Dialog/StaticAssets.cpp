/*
 * Holds the fixed table of shot types and finds names in it by code. A caller takes the whole
 * table as a view or resolves one stored code; both read the same constant array, so a new row
 * reaches both.
 */
#include "Dialog/StaticAssets.h"

#include <algorithm>
#include <array>

namespace {

using enum ShotCategory;

// If a code is changed here, scenes that hold the old one show the bare code, since the lookup no
// longer finds it.
constexpr auto shotTypes = std::to_array<ShotType>({
    {"", "Not Set", None},
    {"ECU", "Extreme Close-Up", Sizes},
    {"BCU", "Big Close-Up", Sizes},
    {"CU", "Close-Up", Sizes},
    {"MCU", "Medium Close-Up", Sizes},
    {"MS", "Medium Shot", Sizes},
    {"MLS", "Medium Long Shot", Sizes},
    {"LS", "Long Shot", Sizes},
    {"ELS", "Extreme Long Shot", Sizes},
    {"SNG", "Single Shot", Sizes},
    {"TWO", "Two Shot", Sizes},
    {"THR", "Three Shot", Sizes},
    {"GRP", "Group Shot", Sizes},
    {"OTS", "Over The Shoulder", Functions},
    {"RAM", "Right-Angle Master", Functions},
    {"INS", "Insert", Functions},
    {"POV", "Point Of View", Functions},
    {"REA", "Reaction Shot", Functions},
    {"ES", "Establishing Shot", Functions},
    {"MAP", "Master Push", Functions},
    {"CLP", "Close Push", Functions},
    {"CRP", "Slow Creep", Functions},
    {"SRC", "Pan Search", Functions},
    {"LOW", "Low Angle", Functions},
    {"BE", "Bird's Eye View", Functions},
    {"DWN", "Straight Down", Functions},
    {"UP", "Straight Up", Functions},
    {"DS", "Deep Staging", Functions},
});

} // namespace

std::span<const ShotType> StaticAssets::ShotTypes() {
    return shotTypes;
}

QString StaticAssets::ResolveShotType(const QString& code) {
    // Without this test the empty code would match the first row and give "Not Set".
    if (code.isEmpty())
        return {};
    const auto found =
        std::ranges::find_if(shotTypes, [&](const ShotType& type) { return code == type.code; });
    // "MCU" gives "Medium Close-Up"; the comparison is case-sensitive, so "mcu" comes back as
    // "mcu".
    return found == shotTypes.end() ? code : found->name;
}
