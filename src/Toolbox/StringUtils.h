#pragma once

#include <QStringList>

#include <limits>

/// Trimming, cleaning and splitting of texts.
namespace StringUtils {

/// The text without spaces and line breaks at either end. Tabs stay.
QString SuperTrim(const QString& text);

/// The text without the characters that file systems refuse, trimmed, with single spaces.
/// The result may be empty.
QString CleanFilename(QString text);

/// Splits at the first break style that occurs, of CR LF, CR and LF, keeping empty lines.
/// A text without any break gives no lines.
QStringList ExtractLines(const QString& text);

/// A scene file holds each CR of a user's text as "<br />".
QString EncodeBreaks(QString text);
QString DecodeBreaks(QString text);
/// At least the UTF-8 bytes that a scene file holds of the text: each line break, CR or LF alike, as
/// "<br />". Reading stops once the size is beyond `most`, which it then returns plus one.
qsizetype EncodedSize(QStringView text, qsizetype most = std::numeric_limits<qsizetype>::max() - 1);
/// The longest start of the text whose encoded size is at most `most`; a pair of surrogates stays whole.
qsizetype EncodedPrefix(QStringView text, qsizetype most);

bool IsInArray(const QStringList& list, const QString& text);

/// Whether the word is a unit ("mm", "ft", "fps") for a number that `before` ends with, so that a line
/// break between the two would tear "35 mm" apart. Trailing punctuation of the word is ignored.
bool IsUnitAfterNumber(QStringView before, QStringView word);

} // namespace StringUtils
