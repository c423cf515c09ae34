#pragma once

#include <array>
#include <string>
#include <string_view>

// The measurement tasks: what choosing a calculation formula sets up.
namespace measure {

// Task numbers: the index of the formula in the list of calculation formulas.
constexpr int TaskDirect = 0;
constexpr int TaskCylinder = 1;
constexpr int TaskBlock = 2;
constexpr int TaskLeastSquares = 3;
constexpr int TaskFormula = 4;  // this and every later index: a formula of the user's own

// The built-in calculation formulas, by task number.
extern const std::array<std::string_view, 5> BuiltInFormulas;

struct TTaskSetup
{
    std::string Names;    // variables, ";"-list
    std::string Units;    // units of the variables, ";"-list
    std::string Unit;     // unit of the result
    std::string Values;   // base values of the demonstration data, ";"-list
    std::string Codes;    // instrument codes, ";"-list
    std::string Picture;  // name of the explanatory picture
    std::string Title;    // task title, the heading of a report
};

// What choosing formula, item task of the formula list, sets up.
TTaskSetup SetUpTask(std::string_view formula, int task);

// The task number of formula as a list holding only the built-in formulas would give it:
// its index there, or TaskFormula + 1 for any other formula.
int TaskOfFormula(std::string_view formula);

}  // namespace measure
