#pragma once

#include <QString>

#include <array>
#include <optional>
#include <string_view>

/// Numbers as text, the same in every locale.
namespace Numbers {

using Buffer = std::array<char, 32>;

/// The shortest text that reads back the same; whole numbers have no exponent, and what is not finite is "0".
QString Format(double number);
/// The same without allocating; the result is zero-terminated and lives in `buffer`.
const char* Format(double number, Buffer& buffer);

/// A finite decimal or "0x" number with nothing but white space around it.
std::optional<double> Parse(std::string_view text);
std::optional<double> Parse(const QString& text);

} // namespace Numbers
