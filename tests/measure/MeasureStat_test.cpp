#include "measure/MeasureStat.h"

#include "formula/Errors.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using measure::CalcMeasureStat;
using measure::TMeasureStat;

namespace {

constexpr int Level095 = 1;

// Expected values from mpmath at 30 digits: S = √(2/6), Δr = 4.303·S, Δx = √(0.05² + Δr²).
TEST(ColumnStatistics, ThreeValuesAt095)
{
    const TMeasureStat stat = CalcMeasureStat(Level095, 0.05, {10, 11, 12});
    EXPECT_EQ(stat.InstrError, 0.05);
    EXPECT_EQ(stat.Sum, 33);
    EXPECT_EQ(stat.Mean, 11);
    EXPECT_EQ(stat.SumDev, 0);
    EXPECT_EQ(stat.SumSqDev, 2);
    EXPECT_NEAR(stat.StdDevMean, 0.5773502691896258, 1e-15);
    EXPECT_NEAR(stat.AbsError, 2.484841309487053, 1e-14);
}

TEST(ColumnStatistics, SingleMeasurementUsesOnlyTheInstrumentError)
{
    for (const int level : {0, 1, 2, 7}) {
        const TMeasureStat stat = CalcMeasureStat(level, 0.1, {25});
        EXPECT_EQ(stat.Sum, 25);
        EXPECT_EQ(stat.Mean, 25);
        EXPECT_EQ(stat.SumSqDev, 0);
        EXPECT_EQ(stat.StdDevMean, 0);
        EXPECT_EQ(stat.AbsError, 0.1);
    }
}

TEST(MeasureStatError, FaultsRaiseTheFormulaExceptions)
{
    EXPECT_THROW(CalcMeasureStat(Level095, 0.1, {1e308, 1e308}), formula::EOverflow);
    EXPECT_THROW(CalcMeasureStat(Level095, 0.1, {}), std::invalid_argument);
    // A mean of 0 is an ordinary mean: only the result's value can make a relative error fail.
    EXPECT_EQ(CalcMeasureStat(Level095, 0.05, {-1, 1}).Mean, 0);
}

}  // namespace
