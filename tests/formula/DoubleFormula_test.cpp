#include "formula/DoubleFormula.h"

#include "formula/CalcSetup.h"
#include "tests/SeparatorScope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace formula;

namespace {

// The engine after computing formula at a and b (and c = 3, a line that is not among the
// names), and the formula compiled from it for a and b.
struct TCompiled
{
    TCalcResult Engine;
    double Compiled;
};

TCompiled BothAt(const char* formula, double a, double b)
{
    TMathParser engine;
    TVarList& variables = StartCalculation(engine, formula);
    variables.AddValue("a", a);
    variables.AddValue("b", b);
    variables.Add("c", "3");
    TCompiled both{engine.Evaluate(), 0};
    if (!both.Engine.Ok())
        engine.Translate();  // a failed evaluation still leaves the postfix order to compile
    const double values[] = {a, b};
    both.Compiled = TDoubleFormula(engine, {"a", "b"})(values);
    return both;
}

}  // namespace

// Every operation and function where it is defined, with pi, e and c read from their lines:
// the compiled value is the engine's up to the engine's rounding of intermediates.
TEST(DoubleFormula, AgreesWithTheEngineWhereItIsDefined)
{
    const TSeparatorScope comma(',');
    struct TCase
    {
        const char* Formula;
        double A, B;
    };
    const TCase cases[] = {
        {"a+b-a*b/c", 0.7, 2.5},
        {"(4*a/(b*pi*c^2))*10^6", 30.1, 35.03},  // the cylinder's shape, constants folded
        {"-a^2", 0.7, 1},                        // (-a)^2
        {"a^b", 0.7, 2.5},
        {"a^3+a^(-2)+a^0", -1.3, 1},  // whole powers of a negative base
        {"2^3^2", 1, 1},              // left-associative: 64
        {"e^a/exp(a)", 1.3, 1},
        {"sin(a)+cos(a)+tg(a)+ctg(a)", 0.7, 1},
        {"tg(a)", 1.5707, 1},  // near the pole, still a number for the engine
        {"arctg(a)+arcsin(a)+arccos(a)", 0.7, 1},
        {"arcsin(a)+arccos(a)", -1, 1},  // the ends of the domain
        {"sqrt(a)+sqr(a)+ln(a)+log(a)+abs(-a)", 0.7, 1},
        {"sqrt(a)", 0, 1},
        {"A*B", 2, 3},  // names without regard to letter case
        {"a/b", 1e300, 1e-5},
    };
    for (const TCase& c : cases) {
        const TCompiled both = BothAt(c.Formula, c.A, c.B);
        ASSERT_TRUE(both.Engine.Ok()) << c.Formula;
        EXPECT_NEAR(both.Compiled, both.Engine.Value, 1e-12 * std::fabs(both.Engine.Value))
            << c.Formula;
    }
}

// Each fault of the engine is NaN, also when a later operation would hide it (1/(1/0) is 0 in
// plain floating point).
TEST(DoubleFormula, NaNExactlyWhereTheEngineFails)
{
    const TSeparatorScope comma(',');
    struct TCase
    {
        const char* Formula;
        double A;
    };
    const TCase cases[] = {
        {"1/a", 0},      {"a/a", 0},     {"1/(1/a)", 0},       {"sqrt(a)", -0.01},
        {"ln(a)", 0},    {"log(a)", -2}, {"arcsin(a)", 1.001}, {"arccos(a)", -1.001},
        {"ctg(a)", 0},   {"a^(-1)", 0},  {"a^(1/2)", -8},      {"a^(1/3)", -8},
        {"exp(a)", 710}, {"a^a", 200},   {"a*10^300", 1e10},   {"(1/a)^0", 0},
    };
    for (const TCase& c : cases) {
        const TCompiled both = BothAt(c.Formula, c.A, 1);
        EXPECT_FALSE(both.Engine.Ok()) << c.Formula;
        EXPECT_TRUE(std::isnan(both.Compiled)) << c.Formula << " = " << both.Compiled;
    }
}

TEST(DoubleFormula, EvaluatesAtTheValuesGivenNotTheLines)
{
    const TSeparatorScope point('.');
    TMathParser engine;
    TVarList& variables = StartCalculation(engine, "x*y-x");
    variables.AddValue("x", 2);
    variables.AddValue("y", 3);
    engine.Calculate();
    // y is given first; x, named twice, takes the first of its values.
    const TDoubleFormula f(engine, {"y", "X", "x"});
    const double values[] = {10, 4, 99};
    EXPECT_EQ(f(values), 36);
    // A variable left out of the names keeps its line's value.
    const TDoubleFormula onlyX(engine, {"x"});
    EXPECT_EQ(onlyX(values), 10 * 3 - 10);
}

// The one place the compiled formula differs: its intermediates live in the double's range,
// the engine's in the extended format's.
TEST(DoubleFormula, IntermediatesBeyondTheDoubleRangeOverflow)
{
    const TSeparatorScope comma(',');
    const TCompiled both = BothAt("10^a/10^(a-1)", 400, 1);
    ASSERT_TRUE(both.Engine.Ok());
    EXPECT_EQ(both.Engine.Value, 10);
    EXPECT_TRUE(std::isnan(both.Compiled));
}

// Blocks of points give what the points give one by one, across the blocks' borders and where
// some points fail.
TEST(DoubleFormula, ManyPointsAtOnceAsOneByOne)
{
    const TSeparatorScope comma(',');
    TMathParser engine;
    TVarList& variables = StartCalculation(engine, "sqrt(a)/b^2+ln(a*b)-(-a)^b");
    variables.AddValue("a", 1);
    variables.AddValue("b", 2);
    engine.Calculate();
    const TDoubleFormula f(engine, {"a", "b"});
    constexpr std::size_t Count = 600;
    std::vector<double> a(Count), b(Count), results(Count);
    for (std::size_t k = 0; k < Count; ++k) {
        a[k] = double(k % 37) * 0.25 - 1;  // negative, zero and positive
        b[k] = double(k % 5) - 1;
    }
    const double* columns[] = {a.data(), b.data()};
    f.Evaluate(columns, Count, results.data());
    std::size_t undefined = 0;
    for (std::size_t k = 0; k < Count; ++k) {
        const double point[] = {a[k], b[k]};
        const double expected = f(point);
        undefined += std::isnan(expected) ? 1 : 0;
        if (std::isnan(expected))
            EXPECT_TRUE(std::isnan(results[k])) << k;
        else
            EXPECT_EQ(results[k], expected) << k;
    }
    EXPECT_GT(undefined, 0u);
    EXPECT_LT(undefined, Count);
}
