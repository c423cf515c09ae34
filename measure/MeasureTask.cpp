/*
 * Supplies the starting setup for a chosen calculation formula: variables, units, demonstration
 * values, instrument codes, picture and title. SetUpTask counts the formula's variables, asks for
 * that many items from fixed lists, then adjusts the result by task number. TaskOfFormula derives
 * such a number from the formula text alone, matching it against the built-in array, whose order
 * must follow the task constants.
 */
#include "measure/MeasureTask.h"

#include "formula/FormulaText.h"

#include <algorithm>

namespace measure {

const std::array<std::string_view, 5> BuiltInFormulas{"p", "(4*m/(h*pi*d^2))*10^6",
                                                      "(m/(h*d*w))*10^6", "m+k*x", "2*x^2"};

namespace {

constexpr std::string_view DensityUnits = "г; мм; мм; мм";
constexpr std::string_view DensityUnit = "кг/м^3";
constexpr std::string_view BaseValues = "30; 35; 25; 60";
constexpr std::string_view InstrumentCodes = "2; 3; 2; 3";

std::string_view PictureOf(int task)
{
    switch (task) {
    case TaskDirect:
        return "DEVICES";
    case TaskCylinder:
        return "CYLINDER";
    case TaskBlock:
        return "RECTANGLE";
    case TaskLeastSquares:
        return "MNK";
    default:
        return "VALIDFUNC";
    }
}

}  // namespace

TTaskSetup SetUpTask(std::string_view formula, int task)
{
    TTaskSetup setup;
    setup.Names = formula::FormulaVars(formula);
    const int count = formula::ListCount(setup.Names);
    // Only the two density tasks carry units; for the others Units and Unit stay empty.
    if (task == TaskCylinder || task == TaskBlock) {
        setup.Units = formula::ListFirst(DensityUnits, count);
        setup.Unit = DensityUnit;
    }
    setup.Values = formula::ListFirst(BaseValues, count);
    setup.Codes = formula::ListFirst(InstrumentCodes, count);
    setup.Picture = PictureOf(task);
    switch (task) {
    case TaskDirect:
        setup.Title = "Прямые измерения параметра: " + formula::ListFirst(setup.Names, count);
        break;
    case TaskCylinder:
        setup.Title = "Косвенные измерения плотности ЦИЛИНДРА";
        break;
    case TaskBlock:
        setup.Title = "Косвенные измерения плотности ПРЯМОУГОЛЬНИКА";
        break;
    case TaskLeastSquares:
        // The line y = m + k·x is fitted to measured points: the table holds x and y, while
        // the codes stay those of the formula's three letters.
        setup.Title = "Построение наилучшей прямой методом МНК";
        // Names and Values are replaced only after count has served for Codes, so the two names
        // here do not set the number of codes.
        setup.Names = "x; y";
        setup.Values = "0; 2";
        break;
    default:
        setup.Title = "Погрешность вычисления по вашей формуле";
        break;
    }
    return setup;
}

int TaskOfFormula(std::string_view formula)
{
    const auto found = std::find(BuiltInFormulas.begin(), BuiltInFormulas.end(), formula);
    // The position is the task number: "2*x^2" gives 4, while unmatched text, even a built-in
    // formula with an added space, gives 5.
    return found != BuiltInFormulas.end() ? int(found - BuiltInFormulas.begin()) : TaskFormula + 1;
}

}  // namespace measure
