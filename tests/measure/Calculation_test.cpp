#include "measure/Calculation.h"

#include "formula/DecimalSeparator.h"
#include "measure/MeasureTask.h"
#include "tests/SeparatorScope.h"

#include <gtest/gtest.h>

using namespace measure;

namespace {

struct CalculationTest : ::testing::Test
{
    const TSeparatorScope Comma{','};

    // The input the window reads after choosing formula as task and filling columns.
    static TCalcInput Input(const char* formulaText, int task,
                            std::vector<std::vector<std::string>> columns)
    {
        const TTaskSetup setup = SetUpTask(formulaText, task);
        const int rows = columns.empty() ? 0 : int(columns[0].size());
        return {formulaText,
                setup.Names,
                setup.Codes,
                task,
                1,
                {setup.Unit, rows, "0,95", StudentText(rows, 1)},
                std::move(columns)};
    }

    formula::TMathParser Engine;
    std::vector<TMeasureStat> Stats;
};

}  // namespace

TEST_F(CalculationTest, DirectMeasurementGivesTheTwoLines)
{
    const auto lines = CalcFormyl(Input("p", TaskDirect, {{"10", "11", "12"}}), Engine, Stats);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Расчетная формула: f(p) = p",
                         "f(p) = (11 ± 2,5) ;   (n = 3; p = 0,95; t = 4,303)  22,59%"}));
    ASSERT_EQ(Stats.size(), 1u);
    EXPECT_DOUBLE_EQ(Stats[0].Mean, 11);
}

TEST_F(CalculationTest, DensityIsLabelledAndCarriesItsUnit)
{
    // Means m = 30 g, h = 35,0333 mm, d = 25 mm: ρ = 4m / (h·π·d²) · 10^6 = 1744,4957 kg/m³
    // (hand calculation).
    const auto lines =
        CalcFormyl(Input("(4*m/(h*pi*d^2))*10^6", TaskCylinder,
                         {{"30", "30,1", "29,9"}, {"35", "35", "35,1"}, {"25", "25,05", "24,95"}}),
                   Engine, Stats);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Расчетная формула: f(m; h; d) = (4*m/(h*pi*d^2))*10^6");
    EXPECT_TRUE(lines[1].starts_with("p: = (1744,5 ± ")) << lines[1];
    EXPECT_NE(lines[1].find(") кг/м^3;   (n = 3; p = 0,95; t = 4,303)"), std::string::npos)
        << lines[1];
}

TEST_F(CalculationTest, IncompleteTableIsReportedByItsFirstEmptyCell)
{
    EXPECT_EQ(CheckDataTable({}), "Введите имя хотя бы одной переменной!");
    EXPECT_EQ(CheckDataTable({{"1", "2"}, {"", "3"}}), "Ячейка: (2,1) не заполнена!");
    EXPECT_EQ(CheckDataTable({{"1", ""}, {"", "3"}}), "Ячейка: (1,2) не заполнена!");
    EXPECT_EQ(CheckDataTable({{"1", " "}}), "");  // blanks are not empty; they fail later
}

TEST_F(CalculationTest, FailuresKeepTheColumnsAlreadyDone)
{
    // A typed unit reaches the conversion, which names the cell's text.
    try {
        CalcFormyl(Input("m+h", 5, {{"1", "2"}, {"12мм", "3"}}), Engine, Stats);
        FAIL() << "no error";
    } catch (const formula::EConvertError& e) {
        EXPECT_STREQ(e.what(), "'12мм' не является допустимым числом");
    }
    ASSERT_EQ(Stats.size(), 2u);
    EXPECT_DOUBLE_EQ(Stats[0].Mean, 1.5);

    EXPECT_THROW(CalcFormyl(Input("p", TaskDirect, {{"1", "-1"}}), Engine, Stats),
                 formula::EZeroDivide);
    EXPECT_THROW(CalcFormyl(Input("ln(x)", 5, {{"-2", "-3"}}), Engine, Stats), formula::EMathError);
    // A list edited by hand may leave a letter of the formula without a value.
    TCalcInput input = Input("a*b", 5, {{"1", "2"}, {"3", "4"}});
    input.Names = "a";
    input.Columns.pop_back();
    EXPECT_THROW(CalcFormyl(input, Engine, Stats), formula::EUndeclaredIdentifier);
}

TEST_F(CalculationTest, FormulaValueAtTheMeans)
{
    Stats = {TMeasureStat{.Mean = 2}, TMeasureStat{.Mean = 0.5}};
    // 4 + 0,5 · 3,14159265358979, each step kept to 15 digits as the engine does.
    EXPECT_EQ(CalcFormulaValue(Engine, Stats, "a^2+b*pi", "a; b"), 5.5707963267949);
    EXPECT_EQ(StudentText(20, 1), "2,093");
    EXPECT_EQ(StudentText(3, 0), "2,92");
}
