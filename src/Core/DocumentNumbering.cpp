/*
 * Turns shot and version indices into labels, and typed shot labels back into indices. The scheme
 * in sceneSettings decides the form; GetCameraNumberType reduces the shot schemes to four types,
 * by which both the multicam labels and InterpretCameraNumber choose the order of letter and
 * number. Indices count from 0 but printed numbers from 1, so a change to how shot labels are made
 * needs its counterpart in how they are read.
 */
#include "Core/Document.h"

#include "Core/SceneSettings.h"

#include <algorithm>
#include <array>

namespace {

constexpr int letterCount = 26;
constexpr int paddedDigits = 4;
constexpr int highestShotNumber = 9999;
constexpr int highestMulticamNumber = 99;
constexpr int highestNumeral = 3999;
constexpr int notANumber = -1;

bool IsLetter(QChar c) {
    return c >= u'A' && c <= u'Z';
}

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

int LetterValue(QChar letter) {
    return letter.unicode() - u'A';
}

QChar Letter(int value) {
    return QChar(u'A' + value);
}

/// Indices come from files, so the largest int must not overflow.
QString OneBased(int index) {
    return QString::number(qint64{index} + 1);
}

QString ShotPrefix(ShotNumbering scheme, NumberStyle style) {
    using enum ShotNumbering;
    if (style == NumberStyle::Bare)
        return {};
    if (scheme == CamLetter || scheme == CamNumber || scheme == CamNumberPadded || IsMulticam(scheme))
        return style == NumberStyle::Short ? "Cam " : "Camera ";
    return "Shot ";
}

/// Only digits, as the number schemes print them: "1e3", "2.5" or "+4" name no shot.
int ReadNumber(const QString& text) {
    int value = 0;
    for (const QChar c : text) {
        if (!IsDigit(c))
            return notANumber;
        // The cap at 10000 keeps a long run of digits from overflowing and still lies outside the
        // accepted range: "123456" stops at 10000 and gives -1.
        value = std::min(value * 10 + (c.unicode() - u'0'), highestShotNumber + 1);
    }
    // "0005" reads as 5 and gives index 4. An empty text leaves the value at 0 and gives -1.
    return value >= 1 && value <= highestShotNumber ? value - 1 : notANumber;
}

/// Only a to z: Unicode's upper case turns "ß" into "SS" and a dotless "ı" into "I", which no scheme
/// prints.
QString UpperLetters(const QString& text) {
    QString upper = text;
    for (QChar& c : upper) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    }
    return upper;
}

int ReadLetters(const QString& text) {
    int value = 0;
    for (const QChar c : text) {
        // Base 26, as MakeDoubleLetters writes it: "BA" is 1 * 26 + 0 = 26. The limit is tested at
        // each letter, so the value cannot grow until it overflows, and the highest index is 9998,
        // the same as in ReadNumber.
        value = value * letterCount + LetterValue(c);
        if (!IsLetter(c) || value >= highestShotNumber)
            return notANumber;
    }
    return value;
}

} // namespace

QString Document::MakeCameraNumber(int index, NumberStyle style) const {
    using enum ShotNumbering;
    QString prefix = ShotPrefix(sceneSettings->shotNumbering, style);
    switch (sceneSettings->shotNumbering) {
    case CamLetter:
    case ShotLetter: return prefix + MakeDoubleLetters(index);
    case CamNumber:
    case ShotNumber: return prefix + OneBased(index);
    case CamNumberPadded:
    // Pads but never cuts: index 4 gives "0005" and index 12344 gives "12345".
    case ShotNumberPadded: return prefix + OneBased(index).rightJustified(paddedDigits, u'0');
    case MultiCamLetterNumber:
    case MultiCamNumberLetter:
        return prefix + MakeMulticamMajorNumber(index) + u'-' + MakeMulticamMinorNumber(index);
    }
    return prefix;
}

QString Document::MakeMulticamMajorNumber(int index) const {
    // An index is group * multicamGroupSize + member, which InterpretCameraNumber puts together
    // again. From the 27th group on, a group letter is "~", which cannot be read back.
    const int group = index / multicamGroupSize;
    return GetCameraNumberType() == CameraNumberType::LetterNumber ? MakeMulticamLetter(group)
                                                                   : OneBased(group);
}

QString Document::MakeMulticamMinorNumber(int index) const {
    const int member = index % multicamGroupSize;
    return GetCameraNumberType() == CameraNumberType::LetterNumber ? OneBased(member)
                                                                   : MakeMulticamLetter(member);
}

QString Document::MakeVersionNumber(int index, NumberStyle style) const {
    QString prefix = style == NumberStyle::Long ? "Version " : "";
    switch (sceneSettings->versionNumbering) {
    // The short style differs from the bare one only here, as "V3" for index 2; letters and
    // numerals print no prefix for it.
    case VersionNumbering::Number: return (style == NumberStyle::Short ? "V" : prefix) + OneBased(index);
    case VersionNumbering::Letter: return prefix + MakeDoubleLetters(index);
    case VersionNumbering::Numeral: return prefix + ArabicToRoman(qint64{index} + 1);
    }
    return prefix;
}

QString Document::MakeMulticamLetter(int n) {
    return n >= 0 && n < letterCount ? Letter(n) : QChar(u'~');
}

QString Document::MakeDoubleLetters(int n) {
    QString text;
    int rest = std::max(n, 0);
    // The body runs at least once, so that 0 gives "A". For 27, the remainder 1 puts down "B" and
    // the quotient 1 puts another "B" before it, hence "BB".
    do {
        text.prepend(Letter(rest % letterCount));
        rest /= letterCount;
    } while (rest > 0);
    return text;
}

QString Document::ArabicToRoman(qint64 n) {
    struct Numeral {
        int value;
        const char* text;
    };
    // Has to stay in falling order with the subtractive pairs in place, since each value is taken
    // off as often as it fits: 1994 becomes M, CM, XC, IV.
    static constexpr auto numerals = std::to_array<Numeral>({{1000, "M"},
                                                             {900, "CM"},
                                                             {500, "D"},
                                                             {400, "CD"},
                                                             {100, "C"},
                                                             {90, "XC"},
                                                             {50, "L"},
                                                             {40, "XL"},
                                                             {10, "X"},
                                                             {9, "IX"},
                                                             {5, "V"},
                                                             {4, "IV"},
                                                             {1, "I"}});

    if (n > highestNumeral)
        return QString::number(n);
    // Zero or less fits no numeral and gives an empty text.
    QString text;
    for (const Numeral& numeral : numerals) {
        for (; n >= numeral.value; n -= numeral.value)
            text += numeral.text;
    }
    return text;
}

int Document::InterpretCameraNumber(const QString& typed) const {
    const QString text = UpperLetters(typed).remove(u' ');
    const CameraNumberType type = GetCameraNumberType();
    if (type == CameraNumberType::Number)
        return ReadNumber(text);
    if (type == CameraNumberType::Letter)
        return ReadLetters(text);

    const auto parts = SeparateLettersNumbers(text);
    if (!parts)
        return notANumber;
    // Undoes the split into major and minor number: "B3" is one whole group plus 2 when the letter
    // leads, and "3B" is two groups plus 1 when the number does.
    return type == CameraNumberType::LetterNumber ? multicamGroupSize * parts->letter + parts->number - 1
                                                  : multicamGroupSize * (parts->number - 1) + parts->letter;
}

std::optional<LetterAndNumber> Document::SeparateLettersNumbers(const QString& text) {
    QString letters;
    QString digits;
    // Letters and digits are gathered apart, so their order does not matter: "B-3" and "3 b" both
    // give letter 1 and number 3.
    for (const QChar c : UpperLetters(text)) {
        if (IsLetter(c))
            letters += c;
        else if (IsDigit(c))
            digits += c;
        else if (c != u'-' && c != u' ')
            return std::nullopt;
    }
    // The conversion gives 0 both without digits and for more than an int can hold, so the test
    // for less than 1 refuses both.
    const int number = digits.toInt();
    if (letters.size() != 1 || number < 1 || number > highestMulticamNumber)
        return std::nullopt;
    return LetterAndNumber{LetterValue(letters.front()), number};
}

CameraNumberType Document::GetCameraNumberType() const {
    switch (sceneSettings->shotNumbering) {
    case ShotNumbering::CamLetter:
    case ShotNumbering::ShotLetter: return CameraNumberType::Letter;
    case ShotNumbering::MultiCamLetterNumber: return CameraNumberType::LetterNumber;
    case ShotNumbering::MultiCamNumberLetter: return CameraNumberType::NumberLetter;
    // The plain and padded number schemes, for cameras and shots alike.
    default: return CameraNumberType::Number;
    }
}

QString Document::GetCameraNumberName() const {
    switch (GetCameraNumberType()) {
    case CameraNumberType::Letter: return "Letter";
    case CameraNumberType::LetterNumber: return "Letter+Number";
    case CameraNumberType::NumberLetter: return "Number+Letter";
    case CameraNumberType::Number: break;
    }
    return "Number";
}

QString Document::GetVersionNumberName() {
    return "Number";
}
