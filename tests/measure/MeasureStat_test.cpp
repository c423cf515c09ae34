#include "measure/MeasureStat.h"

#include "formula/DecimalSeparator.h"
#include "formula/Errors.h"
#include "tests/SeparatorScope.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

using measure::CalcMeasureStat;
using measure::PowerBase;
using measure::TMeasureStat;
using measure::VarExponent;

namespace {

constexpr int Level095 = 1;

// Expected values from mpmath at 30 digits: S = √(2/6), Δr = 4.303·S, Δx = √(0.05² + Δr²).
TEST(ColumnStatistics, ThreeValuesAt095)
{
    const TSeparatorScope comma(',');
    const TMeasureStat stat = CalcMeasureStat("p", "p", Level095, 0.05, {10, 11, 12});
    EXPECT_EQ(stat.InstrError, 0.05);
    EXPECT_EQ(stat.Sum, 33);
    EXPECT_EQ(stat.Mean, 11);
    EXPECT_EQ(stat.SumDev, 0);
    EXPECT_EQ(stat.SumSqDev, 2);
    EXPECT_NEAR(stat.StdDevMean, 0.5773502691896258, 1e-15);
    EXPECT_NEAR(stat.AbsError, 2.484841309487053, 1e-14);
    EXPECT_NEAR(stat.RelError, 0.225894664498823, 1e-14);
}

TEST(ColumnStatistics, RuleFollowsHowTheVariableOccurs)
{
    const TSeparatorScope comma(',');
    const char* formula = "(4*m/(h*pi*d^2))*10^6";
    const TMeasureStat d = CalcMeasureStat(formula, "d", Level095, 0.05, {10, 11, 12});
    EXPECT_NEAR(d.RelError, 0.451789, 5e-7);
    EXPECT_NEAR(d.AbsError, 2.484841309487053, 1e-14);  // the rule leaves Δx alone
    EXPECT_NEAR(CalcMeasureStat(formula, "m", Level095, 0.05, {10, 11, 12}).RelError, 0.225895,
                5e-7);
}

TEST(ColumnStatistics, SingleMeasurementUsesOnlyTheInstrumentError)
{
    const TSeparatorScope comma(',');
    for (const int level : {0, 1, 2, 7}) {
        const TMeasureStat stat = CalcMeasureStat("x", "x", level, 0.1, {25});
        EXPECT_EQ(stat.Sum, 25);
        EXPECT_EQ(stat.Mean, 25);
        EXPECT_EQ(stat.SumSqDev, 0);
        EXPECT_EQ(stat.StdDevMean, 0);
        EXPECT_EQ(stat.AbsError, 0.1);
        EXPECT_DOUBLE_EQ(stat.RelError, 0.004);
    }
}

struct TRuleCase
{
    const char* Name;
    const char* Formula;
    double Mean;
    double Expected;  // RelError for a single measurement with g = 0.01, so Δx = 0.01
};

void PrintTo(const TRuleCase& c, std::ostream* os)
{
    *os << c.Formula << " at mean " << c.Mean;
}

class FunctionalRule : public ::testing::TestWithParam<TRuleCase>
{
};

TEST_P(FunctionalRule, GivesTheVariablesShare)
{
    const TSeparatorScope comma(',');
    const TRuleCase& c = GetParam();
    const TMeasureStat stat = CalcMeasureStat(c.Formula, "x", Level095, 0.01, {c.Mean});
    EXPECT_NEAR(stat.RelError, c.Expected, 1e-13 * c.Expected);
    EXPECT_EQ(stat.AbsError, 0.01);
}

// ε starts as 0.01 / x̄. Expected values by hand or from mpmath at 30 digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, FunctionalRule,
    ::testing::Values(TRuleCase{"NoRuleKeepsTheRelativeError", "y*x", 2, 0.005},
                      TRuleCase{"NegativeMeanEndsPositive", "x", -2, 0.005},
                      TRuleCase{"RulesOfOtherVariablesIgnored", "sin(y)*2^y*y^3", 2, 0.005},
                      TRuleCase{"PowerMultipliesByAllItsDigits", "x^12", 2, 0.06},
                      TRuleCase{"FractionExponentIsTheQuotient", "x^(2/3)", 2,
                                0.003333333333333335},
                      TRuleCase{"NegativeExponentEndsPositive", "x^(-2)", 2, 0.01},
                      TRuleCase{"FractionOfManyDigits", "x^(12/5)", 2, 0.012},
                      TRuleCase{"ZeroDenominatorCountsAsNoPower", "x^(1/0)", 2, 0.005},
                      TRuleCase{"SqrtHalves", "sqrt(x)", 2, 0.0025},
                      TRuleCase{"SqrDoubles", "sqr(x)", 2, 0.01},
                      TRuleCase{"BaseEGivesTheAbsoluteError", "e^x", 2, 0.01},
                      TRuleCase{"ExpGivesTheAbsoluteError", "exp(x)", 2, 0.01},
                      TRuleCase{"ExponentialReplacesThePowerRule", "x^3*e^x", 2, 0.01},
                      TRuleCase{"BaseTwoGivesLn2", "2^x", 2, 0.006931471805599453},
                      TRuleCase{"BaseTenTakesAllItsDigits", "10^x", 2, 0.02302585092994046},
                      TRuleCase{"BaseBelowOneEndsPositive", "(1/2)^x", 2, 0.006931471805599453},
                      TRuleCase{"LnDividesByLnOfTheMean", "ln(x)", 2, 0.007213475204444817},
                      TRuleCase{"LogEqualsLn", "log(x)", 2, 0.007213475204444817},
                      TRuleCase{"LnScalesThePowerRule", "x^2*ln(x)", 2, 0.01442695040888963},
                      TRuleCase{"SinGivesCotangent", "sin(x)", 1, 0.006420926159343307},
                      TRuleCase{"CosGivesTangent", "cos(x)", 1, 0.01557407724654902},
                      TRuleCase{"ArcsinNotTheSinRule", "arcsin(x)", 0.5, 0.02205315581687168},
                      TRuleCase{"ArccosNotTheCosRule", "arccos(x)", 0.5, 0.01102657790843584},
                      TRuleCase{"ArctgNotTheTgRule", "arctg(x)", 1, 0.006366197723675813},
                      TRuleCase{"ArcctgNotTheCtgRule", "arcctg(x)", 0.5, 0.007225768202070803},
                      TRuleCase{"Tg", "tg(x)", 1, 0.02199500340589233},
                      TRuleCase{"CtgEqualsTg", "ctg(x)", 1, 0.02199500340589233}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(FunctionalRule, QuotientIsReadBackWithTheProgramSeparator)
{
    for (const char separator : {',', '.'}) {
        const TSeparatorScope scope(separator);
        EXPECT_DOUBLE_EQ(CalcMeasureStat("x^(1/2)", "x", Level095, 0.01, {2}).RelError, 0.0025)
            << separator;
    }
}

TEST(MeasureStatError, FaultsRaiseTheFormulaExceptions)
{
    const TSeparatorScope comma(',');
    EXPECT_THROW(CalcMeasureStat("x", "x", Level095, 0.05, {-1, 1}), formula::EZeroDivide);
    EXPECT_THROW(CalcMeasureStat("x", "x", Level095, 0.1, {0}), formula::EZeroDivide);
    EXPECT_THROW(CalcMeasureStat("x", "x", Level095, 0.1, {1e308, 1e308}), formula::EOverflow);
    EXPECT_THROW(CalcMeasureStat("ln(x)", "x", Level095, 0.1, {1}), formula::EMathError);
    EXPECT_THROW(CalcMeasureStat("ln(x)", "x", Level095, 0.1, {-2}), formula::EMathError);
    EXPECT_THROW(CalcMeasureStat("arcsin(x)", "x", Level095, 0.1, {2}), formula::EMathError);
    EXPECT_THROW(CalcMeasureStat("arccos(x)", "x", Level095, 0.1, {1}), formula::EMathError);
    EXPECT_THROW(CalcMeasureStat("(-2)^x", "x", Level095, 0.1, {2}), formula::EInvalidOp);
    EXPECT_THROW(CalcMeasureStat("x", "x", Level095, 0.1, {}), std::invalid_argument);
}

TEST(MeasureStatError, RulesThatDoNotApplyCannotFail)
{
    const TSeparatorScope comma(',');
    // x̄² overflows, but only the inverse trigonometric rules would need it.
    EXPECT_DOUBLE_EQ(CalcMeasureStat("x", "x", Level095, 1, {1e200}).RelError, 1e-200);
    // ln(x̄) is undefined here, but the variable is not the logarithm's argument.
    EXPECT_DOUBLE_EQ(CalcMeasureStat("ln(y)*x", "x", Level095, 0.1, {-2}).RelError, 0.05);
}

struct TTextCase
{
    const char* Name;
    const char* Formula;
    const char* Expected;
};

void PrintTo(const TTextCase& c, std::ostream* os)
{
    *os << c.Formula;
}

// Integers beyond the range of a double.
const std::string HugePower = "x^1" + std::string(400, '0');
const std::string HugeDenominator = "x^(1/1" + std::string(400, '0') + ")";

class ExponentText : public ::testing::TestWithParam<TTextCase>
{
};

TEST_P(ExponentText, IsTheConstantExponent)
{
    const TSeparatorScope comma(',');
    EXPECT_EQ(VarExponent(GetParam().Formula, "x"), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExponentText,
    ::testing::Values(
        TTextCase{"NoPower", "2*x", "1"}, TTextCase{"SingleDigit", "x^2", "2"},
        TTextCase{"AllDigits", "x^12", "12"}, TTextCase{"Zero", "x^0", "0"},
        TTextCase{"DigitsStopAtAPoint", "x^0.5", "0"},
        TTextCase{"FirstOccurrenceCounts", "x^2+x^3", "2"}, TTextCase{"CaseSensitive", "X^2", "1"},
        TTextCase{"NegativeInParentheses", "x^(-2)", "-2"},
        TTextCase{"Quotient", "x^(2/3)", "0,666666666666667"},
        TTextCase{"ShortQuotient", "x^(1/2)", "0,5"},
        TTextCase{"QuotientOfManyDigits", "x^(12/5)", "2,4"},
        TTextCase{"NegativeDenominator", "x^(1/-2)", "-0,5"},
        TTextCase{"ZeroDenominator", "x^(1/0)", "1"}, TTextCase{"LoneMinus", "x^-1", "1"},
        TTextCase{"Letter", "x^y", "1"}, TTextCase{"PowerSignLast", "x^", "1"},
        TTextCase{"Unbalanced", "x^(2/3", "1"}, TTextCase{"Expression", "x^(2+1)", "1"},
        TTextCase{"MinusWithoutDigits", "x^(-/2)", "1"}, TTextCase{"TwoSlashes", "x^(1/2/3)", "1"},
        TTextCase{"DigitsTooLargeToRead", HugePower.c_str(), "1"},
        TTextCase{"DenominatorTooLargeToRead", HugeDenominator.c_str(), "1"}),
    [](const auto& info) { return std::string(info.param.Name); });

class BaseText : public ::testing::TestWithParam<TTextCase>
{
};

TEST_P(BaseText, IsTheConstantBase)
{
    const TSeparatorScope comma(',');
    EXPECT_EQ(PowerBase(GetParam().Formula, "x"), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BaseText,
    ::testing::Values(
        TTextCase{"NoBase", "x^2", "0"}, TTextCase{"SingleDigit", "2^x", "2"},
        TTextCase{"AllDigits", "3*10^x", "10"}, TTextCase{"PartOfAName", "a2^x", "0"},
        TTextCase{"PartOfAnUnderscoreName", "_2^x", "0"},
        TTextCase{"FirstOccurrenceCounts", "2^x+3^x", "2"}, TTextCase{"BaseE", "e^x", "0"},
        TTextCase{"VariableBase", "x^x", "0"}, TTextCase{"PowerSignFirst", "^x", "0"},
        TTextCase{"IntegerInParentheses", "(-2)^x", "-2"}, TTextCase{"Quotient", "(1/2)^x", "0,5"},
        TTextCase{"ZeroDenominator", "(1/0)^x", "0"}, TTextCase{"Expression", "(a+1)^x", "0"},
        TTextCase{"UnbalancedParenthesis", "1)^x", "0"},
        // The parentheses of a function call hold its argument, not the base.
        TTextCase{"FunctionValue", "sqr(2)^x", "0"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(BaseText, QuotientUsesTheProgramSeparator)
{
    const TSeparatorScope point('.');
    EXPECT_EQ(PowerBase("(1/4)^x", "x"), "0.25");
    EXPECT_EQ(VarExponent("x^(3/2)", "x"), "1.5");
}

}  // namespace
