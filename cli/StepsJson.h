#pragma once

#include "measure/MonteCarlo.h"
#include "measure/WorkedSolution.h"

#include <optional>
#include <string>
#include <vector>

namespace cli {

// The calculation as one JSON object for scripts: the inputs, each variable's statistics, the
// budget, the result, the rounded result and the Monte-Carlo check, or for the straight line
// its sums, coefficients and residuals. Numbers are JSON numbers (null where not defined);
// lines are the result lines as calc prints them.
std::string WorkedSolutionJson(const measure::TCalcInput& input, const std::string& units,
                               const std::vector<std::string>& lines,
                               const measure::TWorkedSolution& steps,
                               const std::optional<measure::TMonteCarloResult>& monteCarlo);

}  // namespace cli
