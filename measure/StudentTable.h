#pragma once

// Student coefficients of the random error: the two-sided quantile of order (1 + p) / 2 of
// Student's t distribution with n − 1 degrees of freedom, to three decimals.
namespace measure {

// The confidence levels offered, by index: 0 → 0,90; 1 → 0,95; 2 → 0,99.
constexpr int LevelCount = 3;
constexpr double ConfidenceLevels[LevelCount] = {0.90, 0.95, 0.99};

// The coefficient for n measurements (not degrees of freedom) at level index level:
// constants for n = 2 … 50, computed above 50; 6.313 for n < 2 or a level outside 0 … 2.
double StudentCoef(int n, int level);

}  // namespace measure
