#pragma once

#include <cstdint>
#include <cstring>

/** The bit pattern of a double, so that tests can tell 0 from -0 and compare NaNs. */
inline std::uint64_t bitsOf (double v)
{
    std::uint64_t b;
    std::memcpy (&b, &v, sizeof b);
    return b;
}
