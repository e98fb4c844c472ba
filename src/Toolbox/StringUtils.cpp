#include "Toolbox/StringUtils.h"

#include <QRegularExpression>

#include <algorithm>

namespace StringUtils {

QString SuperTrim(const QString& text) {
    const auto isPadding = [](QChar c) { return c == u' ' || c == u'\r' || c == u'\n'; };
    QStringView rest = text;
    while (!rest.isEmpty() && isPadding(rest.front()))
        rest = rest.sliced(1);
    while (!rest.isEmpty() && isPadding(rest.back()))
        rest.chop(1);
    return rest.toString();
}

QString CleanFilename(QString text) {
    static const QRegularExpression forbidden(R"([:/\\%?*|<>"])");
    static const QRegularExpression spaceRun(" {2,}");
    return SuperTrim(text.remove(forbidden)).replace(spaceRun, " ");
}

QStringList ExtractLines(const QString& text) {
    for (const char* style : {"\r\n", "\r", "\n"}) {
        const QLatin1String lineBreak(style);
        if (text.contains(lineBreak))
            return text.split(lineBreak);
    }
    return {};
}

QString EncodeBreaks(QString text) {
    return text.replace(u'\r', QLatin1String("<br />"));
}

QString DecodeBreaks(QString text) {
    return text.replace(QLatin1String("<br />"), QLatin1String("\r"));
}

namespace {

constexpr qsizetype encodedBreak = 6;

/// The bytes of the character at `index`, and how many UTF-16 units it takes.
std::pair<qsizetype, qsizetype> EncodedCharacter(QStringView text, qsizetype index) {
    const QChar c = text[index];
    if (c == u'\r' || c == u'\n' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
        return {encodedBreak, 1};
    if (c.unicode() < 0x80)
        return {1, 1};
    if (c.unicode() < 0x800)
        return {2, 1};
    if (c.isHighSurrogate() && index + 1 < text.size() && text[index + 1].isLowSurrogate())
        return {4, 2};
    // A lone surrogate is written as the replacement character.
    return {3, 1};
}

} // namespace

qsizetype EncodedSize(QStringView text, qsizetype most) {
    qsizetype size = 0;
    for (qsizetype index = 0; index < text.size() && size <= most;) {
        const auto [bytes, units] = EncodedCharacter(text, index);
        size += bytes;
        index += units;
    }
    return std::min(size, most + 1);
}

qsizetype EncodedPrefix(QStringView text, qsizetype most) {
    qsizetype size = 0;
    qsizetype index = 0;
    while (index < text.size()) {
        const auto [bytes, units] = EncodedCharacter(text, index);
        if (size + bytes > most)
            break;
        size += bytes;
        index += units;
    }
    return index;
}

bool IsInArray(const QStringList& list, const QString& text) {
    return list.contains(text);
}

bool IsUnitAfterNumber(QStringView before, QStringView word) {
    // "mm", "ft", "fps": no longer unit follows a number on a shoot.
    constexpr qsizetype longestUnit = 3;
    while (!word.isEmpty() && word.back().isPunct())
        word.chop(1);
    return !before.isEmpty() && before.back().isDigit() && !word.isEmpty() && word.size() <= longestUnit &&
           std::ranges::all_of(word, [](QChar c) { return c.isLetter(); });
}

} // namespace StringUtils
