#include "measure/StudentTable.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

using measure::LevelCount;
using measure::StudentCoef;

namespace {

struct TCoefCase
{
    const char* Name;
    int N;
    int Level;
    double Expected;
};

void PrintTo(const TCoefCase& c, std::ostream* os)
{
    *os << "n " << c.N << ", level " << c.Level;
}

class StudentCoefValue : public ::testing::TestWithParam<TCoefCase>
{
};

TEST_P(StudentCoefValue, MatchesTheReference)
{
    EXPECT_DOUBLE_EQ(StudentCoef(GetParam().N, GetParam().Level), GetParam().Expected);
}

// Rows up to 50: the printed table. Above 50: two-sided quantiles from mpmath
// (findroot on the regularized incomplete beta function, 30 digits), rounded to three decimals.
INSTANTIATE_TEST_SUITE_P(
    Cases, StudentCoefValue,
    ::testing::Values(
        TCoefCase{"TwentyAt095", 20, 1, 2.093}, TCoefCase{"FirstRowAt090", 2, 0, 6.313},
        TCoefCase{"FirstRowAt099KeptTruncated", 2, 2, 63.656},
        TCoefCase{"LastPrintedRowAt099", 35, 2, 2.728}, TCoefCase{"ThirteenAt099", 13, 2, 3.055},
        TCoefCase{"FirstRowAfterThePrintedTable", 36, 0, 1.690},
        TCoefCase{"Row40At095", 40, 1, 2.023}, TCoefCase{"Row47At090", 47, 0, 1.679},
        TCoefCase{"LastConstantRow", 50, 2, 2.680}, TCoefCase{"Computed51At090", 51, 0, 1.676},
        TCoefCase{"Computed51At095", 51, 1, 2.009}, TCoefCase{"Computed51At099", 51, 2, 2.678},
        TCoefCase{"Computed101At095", 101, 1, 1.984}, TCoefCase{"Computed101At099", 101, 2, 2.626},
        TCoefCase{"Computed1001At090", 1001, 0, 1.646},
        TCoefCase{"Computed1001At099", 1001, 2, 2.581},
        // The largest n gives the normal quantiles: no overflow, no exception.
        TCoefCase{"LargestNAt090", INT_MAX, 0, 1.645},
        TCoefCase{"LargestNAt095", INT_MAX, 1, 1.960},
        TCoefCase{"LargestNAt099", INT_MAX, 2, 2.576}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(StudentCoef, MissingRowOrLevelGivesTheFallback)
{
    for (const int n : {1, 0, -1, INT_MIN})
        for (int level = 0; level < LevelCount; ++level)
            EXPECT_EQ(StudentCoef(n, level), 6.313) << n << ' ' << level;
    // The computed rows must not index past the levels either.
    for (const int n : {10, 100})
        for (const int level : {-1, LevelCount, INT_MAX})
            EXPECT_EQ(StudentCoef(n, level), 6.313) << n << ' ' << level;
}

TEST(StudentCoef, ColumnsFallAsNGrows)
{
    for (int level = 0; level < LevelCount; ++level) {
        for (int n = 3; n <= 35; ++n)
            EXPECT_LT(StudentCoef(n, level), StudentCoef(n - 1, level)) << n << ' ' << level;
        // Past the printed table, rounding to three decimals lets neighbours tie; the step
        // from the constants to the computed rows must not rise.
        for (int n = 36; n <= 300; ++n)
            EXPECT_LE(StudentCoef(n, level), StudentCoef(n - 1, level)) << n << ' ' << level;
    }
}

}  // namespace
