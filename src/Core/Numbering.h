#pragma once

/// How shots are labelled. The values are those of the scene file, and one that is not listed is kept.
enum class ShotNumbering : int {
    CamLetter = 0,
    CamNumber = 1,
    CamNumberPadded = 2,
    ShotLetter = 10,
    ShotNumber = 11,
    ShotNumberPadded = 12,
    MultiCamLetterNumber = 20,
    MultiCamNumberLetter = 21,
};

/// How the versions of a shot are labelled.
enum class VersionNumbering : int { Number = 0, Letter = 1, Numeral = 2 };

/// What a shot label is made of.
enum class CameraNumberType { Letter, Number, LetterNumber, NumberLetter };

/// The prefix of a label: "B", "Cam B" or "Camera B"; "2", "V2" or "Version 2".
enum class NumberStyle { Bare, Short, Long };

/// The two halves of a typed multicam label.
struct LetterAndNumber {
    int letter; ///< 0 to 25.
    int number; ///< 1 to 99.
};

/// Under the multicam schemes a shot's index is its group times this, plus its member.
inline constexpr int multicamGroupSize = 100;

constexpr bool IsMulticam(ShotNumbering scheme) {
    return scheme == ShotNumbering::MultiCamLetterNumber || scheme == ShotNumbering::MultiCamNumberLetter;
}
