#pragma once

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace testnames
{
// A number as a test case's name may spell it: 0.125 gives "0_125",
// -0.25 "Minus0_25", 1e300 "1e_300", NaN "nan".
inline std::string number (double value)
{
    char text[32];
    const auto end = std::to_chars (std::begin (text), std::end (text), std::abs (value)).ptr;
    std::string name (text, end);
    const auto isPunctuation = [] (char c) { return ! std::isalnum ((unsigned char) c); };
    std::replace_if (name.begin(), name.end(), isPunctuation, '_');
    return (std::signbit (value) && ! std::isnan (value) ? "Minus" : "") + name;
}
} // namespace testnames
