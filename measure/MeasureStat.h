#pragma once

#include <string>
#include <string_view>
#include <vector>

// Statistics of one measured variable and its contribution to the relative error of a formula.
namespace measure {

struct TMeasureStat
{
    double InstrError = 0;  // instrument error g
    double Sum = 0;         // sum of the values
    double SumDev = 0;      // sum of the deviations from the mean
    double SumSqDev = 0;    // sum of the squared deviations
    double StdDevMean = 0;  // standard deviation of the mean
    double Mean = 0;
    double AbsError = 0;  // instrument and random error joined
    double RelError = 0;  // the variable's share of the result's relative error, never negative
};

// The exponent the variable name is raised to in formula, as text ("1" when there is none).
std::string VarExponent(std::string_view formula, std::string_view name);

// The constant base raised to the power name in formula, as text ("0" when there is none).
std::string PowerBase(std::string_view formula, std::string_view name);

// Statistics of values (at least one) measured with instrument error g, at confidence level
// index level, with the functional rule of formula applied to RelError. Throws EMathError.
TMeasureStat CalcMeasureStat(std::string_view formula, std::string_view name, int level, double g,
                             const std::vector<double>& values);

}  // namespace measure
