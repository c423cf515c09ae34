/*
 * Compares the defaults that SetUpTask prepares for a formula and task number with complete
 * expected setups, and checks how TaskOfFormula gets the number back from the formula's text. One
 * parameterised body serves every row, so covering another task takes a row and no new code. The
 * comparison is by exact text, separators included: the names are joined with "; " and the units
 * with a bare ";".
 */
#include "measure/MeasureTask.h"

#include <gtest/gtest.h>

using namespace measure;

struct TTaskCase
{
    // Becomes the test's name through the lambda at the instantiation, so gtest needs it unique
    // and free of spaces and punctuation.
    const char* Name;
    const char* Formula;
    int Task;
    // Filled by position in the rows: Names, Units, Unit, Values, Codes, Picture, Title. Swapping
    // two strings there still compiles.
    TTaskSetup Expected;
};

class TaskSetup : public ::testing::TestWithParam<TTaskCase>
{
};

TEST_P(TaskSetup, ListsPictureAndTitle)
{
    const TTaskSetup got = SetUpTask(GetParam().Formula, GetParam().Task);
    const TTaskSetup& want = GetParam().Expected;
    EXPECT_EQ(got.Names, want.Names);
    EXPECT_EQ(got.Units, want.Units);
    EXPECT_EQ(got.Unit, want.Unit);
    EXPECT_EQ(got.Values, want.Values);
    EXPECT_EQ(got.Codes, want.Codes);
    EXPECT_EQ(got.Picture, want.Picture);
    EXPECT_EQ(got.Title, want.Title);
}

INSTANTIATE_TEST_SUITE_P(
    Tasks, TaskSetup,
    ::testing::Values(
        TTaskCase{
            "Direct", "p", 0, {"p", "", "", "30", "2", "DEVICES", "Прямые измерения параметра: p"}},
        TTaskCase{"Cylinder",
                  "(4*m/(h*pi*d^2))*10^6",
                  1,
                  {"m; h; d", "г;мм;мм", "кг/м^3", "30;35;25", "2;3;2", "CYLINDER",
                   "Косвенные измерения плотности ЦИЛИНДРА"}},
        TTaskCase{"Block",
                  "(m/(h*d*w))*10^6",
                  2,
                  {"m; h; d; w", "г;мм;мм;мм", "кг/м^3", "30;35;25;60", "2;3;2;3", "RECTANGLE",
                   "Косвенные измерения плотности ПРЯМОУГОЛЬНИКА"}},
        // x and y are measured, while the codes are those of the formula's three letters.
        TTaskCase{
            "StraightLineMeasuresXAndY",
            "m+k*x",
            3,
            {"x; y", "", "", "0; 2", "2;3;2", "MNK", "Построение наилучшей прямой методом МНК"}},
        TTaskCase{"OwnFormula",
                  "2*x^2",
                  4,
                  {"x", "", "", "30", "2", "VALIDFUNC", "Погрешность вычисления по вашей формуле"}},
        // Past the fourth variable the last base value and code repeat.
        TTaskCase{"FiveVariablesRepeatTheLastItems",
                  "a+b+c+d+f",
                  5,
                  {"a; b; c; d; f", "", "", "30;35;25;60;60", "2;3;2;3;3", "VALIDFUNC",
                   "Погрешность вычисления по вашей формуле"}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(TaskOfFormula, BuiltInIndexOrAFormulaOfItsOwn)
{
    EXPECT_EQ(TaskOfFormula("p"), TaskDirect);
    EXPECT_EQ(TaskOfFormula("m+k*x"), TaskLeastSquares);
    EXPECT_EQ(TaskOfFormula("2*x^2"), TaskFormula);
    // One changed exponent takes the formula off the list. The test fixes just that the number
    // lies above TaskFormula, not which number it is.
    EXPECT_GT(TaskOfFormula("2*x^3"), TaskFormula);
    EXPECT_GT(TaskOfFormula("P"), TaskFormula);  // the list compares exactly
}
