#pragma once

#include "formula/MathPars.h"

#include <string>
#include <vector>

// Exact partial derivatives of a formula: forward-mode automatic differentiation over the
// engine's postfix order, so the derivative is that of the formula the engine evaluates.
namespace formula {

struct TGradient
{
    long double Value = 0;
    // ∂F/∂name for each name asked for, in that order; NaN or ±infinity where the formula is
    // not differentiable by that variable (√x or x^(1/3) at 0, abs at 0, arcsin at ±1).
    std::vector<long double> Partials;
};

// The value and partial derivatives of the engine's formula at the values of its variable
// lines. Call after Calculate succeeded for the same expression and lines; a name without a
// line, or one the formula does not use, gets a derivative of 0. Throws the engine's errors
// where an operation fails all the same.
TGradient FormulaGradient(const TMathParser& engine, const std::vector<std::string>& names);

}  // namespace formula
