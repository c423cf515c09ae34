#include "formula/Checked.h"

#include <gtest/gtest.h>

#include <limits>

using namespace formula;

TEST(Checked, FaultsBecomeTheirExceptions)
{
    EXPECT_EQ(Checked(2.5), 2.5);
    EXPECT_THROW(Checked(std::numeric_limits<double>::infinity()), EOverflow);
    EXPECT_THROW(Checked(-std::numeric_limits<long double>::infinity()), EOverflow);
    EXPECT_THROW(Checked(std::numeric_limits<double>::quiet_NaN()), EInvalidOp);
    EXPECT_EQ(CheckedDivide(1.0, 4.0), 0.25);
    EXPECT_THROW(CheckedDivide(1.0, 0.0), EZeroDivide);
    EXPECT_THROW(CheckedDivide(0.0, 0.0), EInvalidOp);
    EXPECT_THROW(CheckedDivide(1e300, 1e-300), EOverflow);
    try {
        Checked(std::numeric_limits<double>::infinity());
    } catch (const EMathError& e) {
        EXPECT_STREQ(e.what(), "Переполнение при операции с плавающей точкой");
    }
}
