#pragma once

#include "formula/MathPars.h"

#include <string>
#include <utility>
#include <vector>

using TVariables = std::vector<std::pair<std::string, std::string>>;

// Calculates formula as every caller does: pi and e first, then the given variables.
inline formula::TCalcResult Calc(formula::TMathParser& parser, const std::string& formula,
                                 const TVariables& variables = {})
{
    parser.SetExpression(formula);
    parser.Variables().Clear();
    parser.Variables().Add("pi", "3,14159265358979");
    parser.Variables().Add("e", "2,71828182845905");
    for (const auto& [name, value] : variables)
        parser.Variables().Add(name, value);
    return parser.Evaluate();
}
