/*
 * Checks how indices become shot and version labels, how typed labels are read back, and how far a
 * chosen numbering scheme reaches. Indices count from zero while printed numbers count from one.
 * The tables set a scheme directly in the scene's settings and then call the document's conversion
 * methods. The last test picks schemes in the dialog and starts the editor afresh to see what a
 * new scene inherits.
 */
#include "Core/SceneSettings.h"
#include "support/Editor.h"

namespace {

using Numbering = Editor;
using enum ShotNumbering;

TEST_F(Numbering, ShotLabels) {
    // Letters are base-26 digits with A as zero, so index 26 is "BA" and not "AA", and 9998 =
    // 14*676 + 20*26 + 14 is "OUO". Multicam schemes split the index by hundreds: 105 is group 1
    // and place 5, hence "B-6". A letter past Z prints as "~", and a value without a scheme leaves
    // just the prefix.
    const struct {
        ShotNumbering scheme;
        int index;
        NumberStyle style;
        const char* label;
    } cases[] = {
        {CamLetter, 25, NumberStyle::Bare, "Z"},
        {CamLetter, 26, NumberStyle::Short, "Cam BA"},
        {ShotLetter, 9998, NumberStyle::Long, "Shot OUO"},
        {CamNumber, 99, NumberStyle::Long, "Camera 100"},
        {ShotNumber, 5, NumberStyle::Short, "Shot 6"},
        {CamNumberPadded, 26, NumberStyle::Bare, "0027"},
        {MultiCamLetterNumber, 105, NumberStyle::Short, "Cam B-6"},
        {MultiCamLetterNumber, 2600, NumberStyle::Bare, "~-1"},
        {MultiCamNumberLetter, 101, NumberStyle::Bare, "2-B"},
        {MultiCamNumberLetter, 26, NumberStyle::Bare, "1-~"},
        {static_cast<ShotNumbering>(5), 3, NumberStyle::Short, "Shot "},
    };
    for (const auto& each : cases) {
        Doc().sceneSettings->shotNumbering = each.scheme;
        EXPECT_EQ(Doc().MakeCameraNumber(each.index, each.style), each.label);
    }
}

TEST_F(Numbering, VersionLabels) {
    // Roman numerals end at 3999, so index 3999, the number 4000, falls back to digits.
    const struct {
        VersionNumbering scheme;
        int index;
        NumberStyle style;
        const char* label;
    } cases[] = {
        {VersionNumbering::Number, 2, NumberStyle::Short, "V3"},
        {VersionNumbering::Number, 2, NumberStyle::Long, "Version 3"},
        {VersionNumbering::Letter, 39, NumberStyle::Short, "BN"},
        {VersionNumbering::Numeral, 8, NumberStyle::Long, "Version IX"},
        {VersionNumbering::Numeral, 3443, NumberStyle::Short, "MMMCDXLIV"},
        {VersionNumbering::Numeral, 3999, NumberStyle::Bare, "4000"},
    };
    for (const auto& each : cases) {
        Doc().sceneSettings->versionNumbering = each.scheme;
        EXPECT_EQ(Doc().MakeVersionNumber(each.index, each.style), each.label);
    }
}

TEST_F(Numbering, TypedLabels) {
    // Spaces and hyphens are ignored, and -1 means that the text is no label. The highest index is
    // 9998, so "OUP", one past "OUO", is refused. Multicam parts may come in either order: "6b" is
    // 1*100 + 5 = 105. Their number has to lie between 1 and 99.
    const struct {
        ShotNumbering scheme;
        std::vector<std::pair<const char*, int>> readings;
    } cases[] = {
        {ShotNumber,
         {{"00 12", 11},
          {"9999", 9998},
          {"000000000009999", 9998},
          {"0", -1},
          {"10000", -1},
          {"12A", -1},
          {"nan", -1},
          {"", -1},
          // Nothing that the scheme does not print itself.
          {"1e3", -1},
          {"2.9", -1},
          {"+5", -1},
          {"0x10", -1}}},
        {CamLetter,
         {{"b a", 26},
          {"AB", 1},
          {"OUO", 9998},
          {"OUP", -1},
          {"A1", -1},
          {"", 0},
          {"ZZZZZZZZZZ", -1},
          // Letters whose upper case is one that the scheme prints: "SS", "I".
          {"ß", -1},
          {"ı", -1}}},
        {MultiCamLetterNumber,
         {{"6b", 105}, {"Z-99", 2598}, {"A-1-2", 11}, {"A-0", -1}, {"A-100", -1}, {"AB-1", -1}, {"ı5", -1}}},
        {MultiCamNumberLetter, {{"2-A", 100}, {"99-Z", 9825}, {"1-~", -1}}},
    };
    for (const auto& each : cases) {
        Doc().sceneSettings->shotNumbering = each.scheme;
        for (const auto& [text, index] : each.readings)
            EXPECT_EQ(Doc().InterpretCameraNumber(text), index) << text;
    }
}

TEST_F(Numbering, AChosenSchemeIsTheScenesUntilItIsMadeTheDefault) {
    const auto choose = [&](const char* button) {
        Do([&] { Doc().sceneSettings->MenuShotNumbering(); });
        Choose("Shot 1, 2, 3");
        Choose("Version I, II, III");
        KeepScreenshot("ShotNumbering");
        // Both choices already apply while the dialog is open; index 1 gives "2" and "II".
        EXPECT_EQ(Doc().MakeCameraNumber(1) + Doc().MakeVersionNumber(1), "2II");
        EXPECT_TRUE(Doc().GetEdited());
        Choose(button);
        // Starts over with a new scene, which takes the default schemes and not those of the last
        // one.
        StartEditor();
    };

    choose("OK");
    EXPECT_EQ(Doc().sceneSettings->shotNumbering, CamLetter);
    choose("Set as Default");
    EXPECT_EQ(Doc().sceneSettings->shotNumbering, ShotNumber);
    EXPECT_EQ(Doc().sceneSettings->versionNumbering, VersionNumbering::Numeral);
}

} // namespace
