#include "formula/Trigonometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace formula;

namespace {

// Within a few units in the last place of the C library's correctly reduced values.
void ExpectClose(long double ours, long double library, long double x)
{
    const long double tolerance = 8 * std::ldexp(1.0L, std::ilogb(library) - 63);
    EXPECT_LE(std::fabs(ours - library), tolerance) << "x = " << static_cast<double>(x);
}

}  // namespace

TEST(Trigonometry, AgreesWithTheLibraryInEveryQuadrant)
{
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(-1, 1);
    for (int n = 0; n < 20000; ++n) {
        // Everyday angles, angles near multiples of π/2, and large ones up to the library limit.
        long double x = unit(random) * 10;
        if (n % 3 == 1)
            x = std::round(unit(random) * 100) * 1.5707963267948966192L + unit(random) * 1e-12;
        else if (n % 3 == 2)
            x = std::ldexp(static_cast<long double>(unit(random)), 29);
        ExpectClose(Sine(x), std::sin(x), x);
        ExpectClose(Cosine(x), std::cos(x), x);
        ExpectClose(Tangent(x), std::tan(x), x);
    }
}

TEST(Trigonometry, KnownValues)
{
    EXPECT_EQ(Sine(0), 0);
    EXPECT_EQ(Cosine(0), 1);
    EXPECT_EQ(Tangent(0), 0);
    // The extended value nearest to 3,14159265358979 lies 3.238461723638075e-15 below π
    // (worked out with 300-bit arithmetic): all of its digits must survive the reduction.
    EXPECT_NEAR(static_cast<double>(Sine(3.14159265358979L)), 3.238461723638075e-15, 1e-29);
    EXPECT_NEAR(static_cast<double>(Cosine(-3.14159265358979L)), -1, 1e-15);
    EXPECT_NEAR(static_cast<double>(Tangent(0.785398163397448L)), 1, 1e-14);
}
