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
