#include "measure/LineFit.h"

#include "formula/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace measure;

namespace {

void ExpectRelative(double actual, double expected, double tolerance, const char* what)
{
    EXPECT_NEAR(actual, expected, std::fabs(expected) * tolerance) << what;
}

}  // namespace

// Hand calculation: ⟨x⟩ = 2, ⟨y⟩ = 15.2/3, ⟨xy⟩ = 34.6/3, ⟨x²⟩ = 14/3, D(x) = 2/3, so
// k = 1.4/(2/3) = 2.1 and m = 15.2/3 − 4.2 = 13/15. The residuals 1/30, −2/30, 1/30 give
// D(y)/D(x) − k² = 1/300, so ErrK = t·√(1/300)/√3 = t/30 and ErrM = √(14/3)·t/30.
TEST(FitLine, ThreePointsByHand)
{
    const TLineFit fit = FitLine({1, 2, 3}, {3, 5, 7.2}, 4.303);
    EXPECT_NEAR(fit.K, 2.1, 1e-12);
    EXPECT_NEAR(fit.M, 13.0 / 15, 1e-12);
    EXPECT_NEAR(fit.ErrK, 4.303 / 30, 1e-9);
    EXPECT_NEAR(fit.ErrM, std::sqrt(14.0 / 3) * 4.303 / 30, 1e-9);  // 0.30985…, not √D(x)·ErrK
}

// NIST StRD "Norris" (36 points, certified intercept −0.262323073774029, slope
// 1.00211681802045, standard errors 0.232818234301152 and 0.429796848199937E-03). The fit's
// errors divide the residual sum by n rather than n − 2, hence the factor √(34/36) at t = 1.
TEST(FitLine, NorrisCertifiedValues)
{
    const std::vector<double> y{0.1,   338.8, 118.1, 888.0, 9.2,   228.1, 668.5, 998.5, 449.1,
                                778.9, 559.2, 0.3,   0.1,   778.1, 668.8, 339.3, 448.9, 10.8,
                                557.7, 228.3, 998.0, 888.8, 119.6, 0.3,   0.6,   557.6, 339.3,
                                888.0, 998.5, 778.9, 10.2,  117.6, 228.9, 668.4, 449.2, 0.2};
    const std::vector<double> x{0.2,   337.4, 118.2, 884.6, 10.1,  226.5, 666.3, 996.3, 448.6,
                                777.0, 558.2, 0.4,   0.6,   775.5, 666.9, 338.0, 447.5, 11.6,
                                556.0, 228.1, 995.8, 887.6, 120.2, 0.3,   0.3,   556.8, 339.1,
                                887.2, 999.0, 779.0, 11.1,  118.3, 229.2, 669.1, 448.9, 0.5};
    const TLineFit fit = FitLine(x, y, 1);
    const double factor = std::sqrt(34.0 / 36.0);
    ExpectRelative(fit.K, 1.00211681802045, 1e-12, "slope");
    ExpectRelative(fit.M, -0.262323073774029, 1e-10, "intercept");
    ExpectRelative(fit.ErrK, 0.429796848199937E-03 * factor, 1e-9, "slope error");
    ExpectRelative(fit.ErrM, 0.232818234301152 * factor, 1e-9, "intercept error");
}

// A point at exactly (0; 0): k = ⟨xy⟩/⟨x²⟩ = 9.8/5 = 1.96, ⟨y²⟩/⟨x²⟩ − k² = 3.842 − 3.8416
// = 0.0004, ErrK = t·0.02/√3. A point merely near the origin fits the general line:
// k = (9.8 − 5.901)/2 = 1.9495, m = 5.901/3 − 1.9495 = 0.0175.
TEST(FitLine, ExactOriginForcesTheLineThroughIt)
{
    const TLineFit origin = FitLine({1, 0, 2}, {2, 0, 3.9}, 2);
    EXPECT_NEAR(origin.K, 1.96, 1e-12);
    EXPECT_EQ(origin.M, 0);
    EXPECT_EQ(origin.ErrM, 0);
    EXPECT_NEAR(origin.ErrK, 2 * 0.02 / std::sqrt(3.0), 1e-9);

    const TLineFit near = FitLine({1, 0, 2}, {2, 0.001, 3.9}, 2);
    EXPECT_NEAR(near.K, 1.9495, 1e-12);
    EXPECT_NEAR(near.M, 0.0175, 1e-12);
    EXPECT_GT(near.ErrM, 0);
}

TEST(FitLine, AllXEqualHasNoLine)
{
    struct TCase
    {
        const char* Name;
        std::vector<double> X, Y;
    };
    const TCase cases[] = {
        {"single row", {2}, {5}},
        {"single row at the origin", {0}, {0}},
        {"several rows", {1.5, 1.5, 1.5}, {1, 2, 3}},
        {"all at x = 0 with the origin among them", {0, 0}, {0, 1}},
    };
    for (const TCase& test : cases) {
        EXPECT_TRUE(AllXEqual(test.X)) << test.Name;
        try {
            FitLine(test.X, test.Y, 4.303);
            ADD_FAILURE() << test.Name << ": no error";
        } catch (const ELineFit& e) {
            EXPECT_STREQ(e.what(), "Все значения x одинаковы: прямую построить нельзя")
                << test.Name;
        }
    }
    EXPECT_FALSE(AllXEqual({1, 1, 1.0000000000000002}));
}

TEST(FitLine, PointsOnALineHaveNoError)
{
    // Exactly 0 under the root.
    const TLineFit exact = FitLine({1, 2, 3}, {3, 5, 7}, 4.303);
    EXPECT_DOUBLE_EQ(exact.K, 2);
    EXPECT_DOUBLE_EQ(exact.M, 1);
    EXPECT_EQ(exact.ErrK, 0);
    EXPECT_EQ(exact.ErrM, 0);

    // y = 1.1·x: the decimal steps leave about −1E-15 under the root through rounding.
    const TLineFit rounded = FitLine({1, 2, 3, 4, 5}, {1.1, 2.2, 3.3, 4.4, 5.5}, 2.776);
    EXPECT_NEAR(rounded.K, 1.1, 1e-12);
    EXPECT_EQ(rounded.ErrK, 0);
    EXPECT_EQ(rounded.ErrM, 0);
}

TEST(FitLine, HugeDataRaisesOverflow)
{
    const double big = std::numeric_limits<double>::max() / 2;
    EXPECT_THROW(FitLine({1, 2}, {big, big}, 1), formula::EOverflow);  // y² overflows
    EXPECT_THROW(FitLine({big, -big}, {1, 2}, 1), formula::EOverflow);
}
