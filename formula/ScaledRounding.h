#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

// The fast path of rounding to significant digits, inline because the engine rounds the result
// of every operation.
namespace formula::detail {

constexpr int FastRange = 27;  // 10^27 = 5^27 · 2^27 and 5^27 < 2^64: exact in the extended format

constexpr auto Pow10L = [] {
    std::array<long double, FastRange + 1> p{};
    p[0] = 1;
    for (int i = 1; i <= FastRange; ++i)
        p[std::size_t(i)] = p[std::size_t(i - 1)] * 10;
    return p;
}();

// The magnitude rounded to precision significant digits as Whole · 10^-Scale, Whole an integer
// of precision digits (or 10^precision). One multiplication or division by an exact power of ten
// gives the scaled value within half its last bit, so the rounding is decided exactly unless
// that value lies within two last bits of a half; false then, and outside the magnitudes where
// the power of ten is exact.
[[gnu::always_inline]] inline bool RoundedByScaling(long double magnitude, int precision,
                                                    long double& whole, int& scale)
{
    if (!(magnitude >= 1e-13L && magnitude < 1e42L))
        return false;
    // A first guess of floor(log10(magnitude)) from the binary exponent; the checks below
    // correct it.
    const auto bits = std::bit_cast<std::uint64_t>(static_cast<double>(magnitude));
    int exponent = ((int(bits >> 52) - 1023) * 1233) >> 12;
    const long double lower = Pow10L[std::size_t(precision - 1)];
    const long double upper = Pow10L[std::size_t(precision)];
    for (int attempt = 0; attempt < 3; ++attempt) {
        scale = precision - 1 - exponent;
        if (scale > FastRange || scale < -FastRange)
            return false;
        const long double scaled = scale >= 0 ? magnitude * Pow10L[std::size_t(scale)]
                                              : magnitude / Pow10L[std::size_t(-scale)];
        if (scaled < lower) {
            --exponent;
            continue;
        }
        if (scaled >= upper) {
            ++exponent;
            continue;
        }
        // Below 2^60, adding and taking away 2^63 rounds to the nearest integer.
        constexpr long double Shift = 0x1p63L;
        whole = (scaled + Shift) - Shift;
        const long double fraction = std::fabs(scaled - whole);
        if (std::fabs(fraction - 0.5L) <= scaled * 0x1p-62L)
            return false;
        return true;
    }
    return false;
}

}  // namespace formula::detail
