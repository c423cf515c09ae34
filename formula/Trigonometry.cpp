#include "formula/Trigonometry.h"

#include <cmath>

namespace formula {

namespace {

#if defined(__x86_64__) || defined(__i386__)
long double ReducedSine(long double r)
{
    long double y;
    asm("fsin" : "=t"(y) : "0"(r));
    return y;
}

long double ReducedCosine(long double r)
{
    long double y;
    asm("fcos" : "=t"(y) : "0"(r));
    return y;
}

long double ReducedTangent(long double r)
{
    long double y, one;
    asm("fptan" : "=t"(one), "=u"(y) : "0"(r));  // pushes 1 above the tangent
    return y;
}
#else
long double ReducedSine(long double r)
{
    return std::sin(r);
}

long double ReducedCosine(long double r)
{
    return std::cos(r);
}

long double ReducedTangent(long double r)
{
    return std::tan(r);
}
#endif

constexpr long double ReductionLimit = 0x1p28L;
constexpr long double TwoOverPi = 0xa2f9836e4e44152ap-64L;
// π/2 = HalfPi1 + HalfPi2 + HalfPi3; the first two have 36 significant bits, so their products
// with a whole number below 2^28 are exact.
constexpr long double HalfPi1 = 0xc90fdaa22p-35L;
constexpr long double HalfPi2 = 0xb4611a626p-74L;
constexpr long double HalfPi3 = 0xcc51701b839a2520p-140L;

// x = k·π/2 + r with |r| <= π/4 (a little more at the rounding of k); the quadrant is k mod 4.
long double Reduce(long double x, int& quadrant)
{
    constexpr long double Shift = 0x1.8p63L;  // adding and taking away rounds to a whole number
    const long double k = (x * TwoOverPi + Shift) - Shift;
    // k - 4·round(k/4) is one of -2 .. 2; found without a conversion to an integer, which
    // would switch the rounding mode of the processor twice.
    const long double rest = k - 4 * ((k * 0.25L + Shift) - Shift);
    quadrant = rest == 0 ? 0 : rest == 1 ? 1 : rest == -1 ? 3 : 2;
    return ((x - k * HalfPi1) - k * HalfPi2) - k * HalfPi3;
}

}  // namespace

long double Sine(long double x)
{
    if (!(std::fabs(x) <= ReductionLimit))
        return std::sin(x);
    int quadrant;
    const long double r = Reduce(x, quadrant);
    switch (quadrant) {
    case 0:
        return ReducedSine(r);
    case 1:
        return ReducedCosine(r);
    case 2:
        return -ReducedSine(r);
    default:
        return -ReducedCosine(r);
    }
}

long double Cosine(long double x)
{
    if (!(std::fabs(x) <= ReductionLimit))
        return std::cos(x);
    int quadrant;
    const long double r = Reduce(x, quadrant);
    switch (quadrant) {
    case 0:
        return ReducedCosine(r);
    case 1:
        return -ReducedSine(r);
    case 2:
        return -ReducedCosine(r);
    default:
        return ReducedSine(r);
    }
}

long double Tangent(long double x)
{
    if (!(std::fabs(x) <= ReductionLimit))
        return std::tan(x);
    int quadrant;
    const long double r = Reduce(x, quadrant);
    const long double t = ReducedTangent(r);
    return quadrant % 2 == 0 ? t : -1 / t;
}

}  // namespace formula
