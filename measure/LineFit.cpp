/*
 * Fits a least-squares line to measured points and formats its results. ReadLinePoints turns table
 * columns into numbers, and FitLine picks one of two models, through the origin or with an
 * intercept, each leaving its slope, residuals and spread for the shared error step. The running
 * sums go through Checked so that an arithmetic fault surfaces where it arises. Rounding noise is
 * cleared from the residuals, M and K before the errors are computed.
 */
#include "measure/LineFit.h"

#include "formula/Checked.h"
#include "formula/NumberFormat.h"
#include "measure/RoundedResult.h"
#include "measure/StudentTable.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <cmath>

namespace measure {

namespace {

using formula::Checked;
using formula::CheckedDivide;

// What lies below this share of the data's scale is rounding noise, not a measured value.
constexpr double NoiseShare = 1e-12;

double Mean(const std::vector<double>& v, std::size_t n)
{
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i)
        sum = Checked(sum + v[i]);
    return sum / double(n);
}

double LargestMagnitude(const std::vector<double>& v, std::size_t n)
{
    double largest = 0;
    for (std::size_t i = 0; i < n; ++i)
        largest = std::max(largest, std::fabs(v[i]));
    return largest;
}

double ZeroIfNoise(double value, double scale)
{
    // The strict comparison keeps the value when scale is 0; with scale 50, anything below 5e-11
    // in magnitude becomes 0.
    return std::fabs(value) < NoiseShare * scale ? 0 : value;
}

}  // namespace

TLinePoints ReadLinePoints(const std::vector<std::vector<std::string>>& columns)
{
    const std::vector<std::string>& x = columns.at(0);
    const std::vector<std::string>& y = columns.at(1);
    TLinePoints points;
    points.X.reserve(x.size());
    points.Y.reserve(x.size());
    for (std::size_t row = 0; row < x.size(); ++row) {
        points.X.push_back(formula::StrToDouble(x[row]));
        points.Y.push_back(formula::StrToDouble(y.at(row)));
    }
    return points;
}

bool AllXEqual(const std::vector<double>& x)
{
    // Finding no unequal neighbours means all are equal, which also holds for an empty or
    // single-element vector, so FitLine goes on with at least two points.
    return std::adjacent_find(x.begin(), x.end(), std::not_equal_to<>()) == x.end();
}

TLineFit FitLine(const std::vector<double>& x, const std::vector<double>& y, int level)
{
    if (AllXEqual(x))
        throw ELineFit(SameXMessage);
    if (y.size() < x.size())
        throw std::invalid_argument("FitLine: fewer y than x");
    const std::size_t n = x.size();
    const double yScale = LargestMagnitude(y, n);

    TLineFit fit;
    // One exact match is enough to fix M at 0, and the loop stops there; a point merely close to
    // zero does not count.
    for (std::size_t i = 0; i < n && !fit.Origin; ++i)
        fit.Origin = x[i] == 0 && y[i] == 0;
    // Residuals are summed directly, each one measured from the fitted line.
    double residuals = 0;
    double spread = 0;      // Σ(x − x̄)², or Σx² through the origin
    double meanSquare = 0;  // ⟨x²⟩
    if (fit.Origin) {
        // A measured point at exactly (0; 0) means the line is known to pass through it.
        double sxy = 0;
        for (std::size_t i = 0; i < n; ++i) {
            spread = Checked(spread + Checked(x[i] * x[i]));
            sxy = Checked(sxy + Checked(x[i] * y[i]));
        }
        fit.K = CheckedDivide(sxy, spread);
        for (std::size_t i = 0; i < n; ++i) {
            const double r = ZeroIfNoise(Checked(y[i] - Checked(fit.K * x[i])), yScale);
            residuals = Checked(residuals + r * r);
        }
    } else {
        const double mx = Mean(x, n), my = Mean(y, n);
        double sxy = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double dx = x[i] - mx;
            spread = Checked(spread + Checked(dx * dx));
            sxy = Checked(sxy + Checked(dx * (y[i] - my)));
        }
        fit.K = CheckedDivide(sxy, spread);
        fit.M = Checked(my - Checked(fit.K * mx));
        for (std::size_t i = 0; i < n; ++i) {
            const double r =
                ZeroIfNoise(Checked((y[i] - my) - Checked(fit.K * (x[i] - mx))), yScale);
            residuals = Checked(residuals + r * r);
        }
        // ⟨x²⟩ is rebuilt as x̄² + spread/n: for x = 1 and 3 that is 4 + 2/2 = 5, the same as (1 +
        // 9)/2.
        meanSquare = Checked(Checked(mx * mx) + spread / double(n));
    }
    const double xScale = LargestMagnitude(x, n);
    fit.M = ZeroIfNoise(fit.M, yScale);
    // A slope has the units of y over x, hence the quotient; xScale is above 0 because the x
    // values differ.
    fit.K = ZeroIfNoise(fit.K, yScale / xScale);

    // n is capped before the cast to int. Two points, neither at the origin, give 0, so the line
    // returns with its errors and T still 0.
    fit.Freedom = std::max(0, int(std::min<std::size_t>(n, INT_MAX)) - (fit.Origin ? 1 : 2));
    if (!fit.HasErrors())
        return fit;
    fit.T = StudentCoef(fit.Freedom + 1, level);
    // For (0; 0), (1; 2), (2; 5): K = 12/5 = 2.4, residuals 0.16 + 0.04 = 0.2, ν = 2, so sk =
    // √(0.2/(2·5)) ≈ 0.14.
    const double sk = std::sqrt(CheckedDivide(residuals, Checked(double(fit.Freedom) * spread)));
    fit.ErrK = Checked(fit.T * sk);
    // The intercept's error scales with the distance of the points from x = 0: √⟨x²⟩, not
    // the spread √D(x).
    if (!fit.Origin)
        fit.ErrM = Checked(std::sqrt(meanSquare) * fit.ErrK);
    return fit;
}

std::string LineStudentText(int freedom, int level)
{
    return freedom < 1 ? "\u2014" : formula::FormatGeneral(StudentCoef(freedom + 1, level));
}

std::string RoundedLineFitLine(const TLineFit& fit, const std::string& levelText)
{
    return "Округленно: m = " + RoundedValueAndError(fit.M, fit.ErrM, true)
           + ";  k = " + RoundedValueAndError(fit.K, fit.ErrK, true) + ";  p = " + levelText;
}

}  // namespace measure
