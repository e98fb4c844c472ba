#include "Platform/Numbers.h"

#include <charconv>
#include <cmath>

namespace Numbers {

namespace {

// Between these, the plain form is used; beyond them it would be mostly zeros.
constexpr double smallestPlain = 1e-6;
constexpr double largestPlain = 1e21;

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view space = " \t\r\n";
    const auto first = text.find_first_not_of(space);
    return first == text.npos ? "" : text.substr(first, text.find_last_not_of(space) - first + 1);
}

template <class Number, class Format>
std::optional<double> ParseWhole(std::string_view text, Format format) {
    Number number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, format);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number))
        return std::nullopt;
    return number;
}

} // namespace

const char* Format(double number, Buffer& buffer) {
    char* const first = buffer.data();
    char* const last = first + buffer.size() - 1;
    const double size = std::abs(number);
    if (!std::isfinite(number))
        return "0";
    if (size < 1e15 && number == std::trunc(number))
        *std::to_chars(first, last, static_cast<qint64>(number)).ptr = '\0';
    else if (size >= smallestPlain && size < largestPlain)
        *std::to_chars(first, last, number, std::chars_format::fixed).ptr = '\0';
    else
        *std::to_chars(first, last, number).ptr = '\0';
    return first;
}

QString Format(double number) {
    Buffer buffer;
    return QString::fromLatin1(Format(number, buffer));
}

std::optional<double> Parse(std::string_view text) {
    text = Trimmed(text);
    if (text.starts_with('+'))
        text.remove_prefix(1);
    if (text.starts_with("0x") || text.starts_with("0X"))
        return ParseWhole<quint64>(text.substr(2), 16);
    return ParseWhole<double>(text, std::chars_format::general);
}

std::optional<double> Parse(const QString& text) {
    return Parse(std::string_view(text.toStdString()));
}

} // namespace Numbers
