#include "Platform/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Numbers {

namespace {

bool IsSpace(char character) {
    return character == ' ' || character == '\t' || character == '\r' || character == '\n';
}

/// Looked at a character at a time: nearly every number of a scene file has no space around it at all, and
/// a search for any of a set of characters would call out for each position.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

/// Up to nine digits after an optional minus: exact as a double, and the same as the general reading gives.
std::optional<double> SmallWhole(std::string_view text) {
    const bool negative = text.starts_with('-');
    const std::string_view digits = text.substr(negative ? 1 : 0);
    if (digits.empty() || digits.size() > 9)
        return std::nullopt;
    int whole = 0;
    for (const char digit : digits) {
        if (digit < '0' || digit > '9')
            return std::nullopt;
        whole = whole * 10 + (digit - '0');
    }
    return negative ? -static_cast<double>(whole) : static_cast<double>(whole);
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
    if (!std::isfinite(number))
        return "0";
    if (std::abs(number) < 1e15 && number == std::trunc(number)) {
        *std::to_chars(first, last, static_cast<qint64>(number)).ptr = '\0';
        return first;
    }
    if (std::abs(number) < 1e15) {
        *std::to_chars(first, last, number, std::chars_format::fixed).ptr = '\0';
        return first;
    }
    // The shortest digits come in exponent form, and are laid out plain here: the fixed form of the library
    // gives every digit of the binary value of a large number, being as long.
    std::array<char, 32> scientific;
    const char* const begin = scientific.data();
    const char* const end = std::to_chars(scientific.data(), scientific.data() + scientific.size(), number,
                                          std::chars_format::scientific)
                                .ptr;
    const char* const e = std::find(begin, end, 'e');
    int exponent = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);

    char* out = first;
    std::array<char, 24> digits;
    int count = 0;
    for (const char* c = begin; c != e; ++c) {
        if (*c == '-')
            *out++ = '-';
        else if (*c != '.')
            digits[count++] = *c;
    }
    // The decimal point stands after `whole` digits; those beyond `count` are zeros.
    const int whole = exponent + 1;
    if (whole <= 0) {
        *out++ = '0';
        *out++ = '.';
        out = std::fill_n(out, -whole, '0');
        out = std::copy_n(digits.begin(), count, out);
    } else {
        for (int i = 0; i < std::max(whole, count); ++i) {
            if (i == whole)
                *out++ = '.';
            *out++ = i < count ? digits[i] : '0';
        }
    }
    *out = '\0';
    return first;
}

QString Format(double number) {
    Buffer buffer;
    return QString::fromLatin1(Format(number, buffer));
}

std::optional<double> Parse(std::string_view text) {
    // Most numbers of a scene file are small whole ones, written plainly, which need no general reading.
    if (const auto whole = SmallWhole(text))
        return whole;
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
