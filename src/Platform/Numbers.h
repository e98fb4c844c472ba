#pragma once

#include <QString>

#include <array>
#include <optional>
#include <string_view>

/// Numbers as text, the same in every locale.
namespace Numbers {

/// Room for the longest plain form of a double, the smallest subnormal with its 324 places.
using Buffer = std::array<char, 352>;

/// The shortest plain decimal that reads back the same, never with an exponent; what is not finite is "0".
QString Format(double number);
/// The same without allocating; the result is zero-terminated and lives in `buffer`.
const char* Format(double number, Buffer& buffer);

/// A finite decimal, with or without an exponent, or a "0x" number, with nothing but white space around it.
std::optional<double> Parse(std::string_view text);
std::optional<double> Parse(const QString& text);

} // namespace Numbers
