// Engineering-notation numbers: the one place where typed texts such as "4.7k" become numbers
// and numbers become short texts with a prefix letter (p n u m k M G).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lcnet {

// The text form of a value: at most 7 characters, a decimal number and optionally one prefix
// letter or a blank as the last character.
using EngText = std::string;

constexpr std::size_t EngTextLength = 7;

// The value of every entered zero, so that nothing divides by an exact zero.
constexpr long double ZeroSubstitute = 1e-99L;

// Converts a decimal number (blanks in front, optional sign, digits, an optional point with
// digits, an optional exponent) that fills the whole text. Values beyond the extended range
// are refused; values below it become 0.
bool TryParseDecimal(std::string_view text, long double& value);

// The engineering-notation conversion of a text of any length: a number, optionally followed
// by one prefix letter or a blank; exact zero gives ZeroSubstitute. False when it is no number.
bool TryParseEngNumber(std::string_view text, long double& value);

// As TryParseEngNumber on the first 7 characters of the text.
bool TryParseEngValue(std::string_view text, long double& value);

// As TryParseEngValue; a text that is not a number ends the program with exit code 0
// (the entry routines never hand one over).
long double ParseEngValue(std::string_view text);

// At most 6 characters of number and one prefix letter; exact zero and values below
// 1e-16 give "0".
EngText FormatEngValue(long double x);

// A label for an angular frequency w in rad/s, in rad/s when `radians` is set, else in hertz:
// "1.50kHz", "2.450GHz", "0.50Rad", "0 Hz".
std::string FormatFrequency(long double w, bool radians);

// Shortens a run of two or more trailing zeros after a point to one zero.
void TrimZeroRun(std::string& text);

}  // namespace lcnet
