#include "measure/LineFit.h"

#include "formula/Checked.h"
#include "formula/NumberFormat.h"

#include <algorithm>
#include <functional>
#include <cmath>

namespace measure {

namespace {

using formula::Checked;
using formula::CheckedDivide;

// t·√(under)/√n. Points lying exactly on a line leave 0 under the root, or a little below it
// through rounding; that is no error, just a line without scatter.
double ConfidenceError(double under, double t, double n)
{
    return Checked(t * std::sqrt(std::max(under, 0.0)) / std::sqrt(n));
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
    return std::adjacent_find(x.begin(), x.end(), std::not_equal_to<>()) == x.end();
}

TLineFit FitLine(const std::vector<double>& x, const std::vector<double>& y, double t)
{
    if (AllXEqual(x))
        throw ELineFit(SameXMessage);
    if (y.size() < x.size())
        throw std::invalid_argument("FitLine: fewer y than x");

    double sx = 0, sy = 0, sxy = 0, sxx = 0, syy = 0;
    bool origin = false;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sx = Checked(sx + x[i]);
        sy = Checked(sy + y[i]);
        sxy = Checked(sxy + Checked(x[i] * y[i]));
        sxx = Checked(sxx + Checked(x[i] * x[i]));
        syy = Checked(syy + Checked(y[i] * y[i]));
        if (x[i] == 0 && y[i] == 0)
            origin = true;
    }
    const double n = double(x.size());
    const double mx = sx / n, my = sy / n, mxy = sxy / n, mxx = sxx / n, myy = syy / n;

    TLineFit fit;
    if (origin) {
        // A measured point at exactly (0; 0) means the line is known to pass through it.
        fit.K = CheckedDivide(mxy, mxx);
        fit.ErrK = ConfidenceError(Checked(CheckedDivide(myy, mxx) - fit.K * fit.K), t, n);
        return fit;
    }
    const double dx = Checked(mxx - mx * mx);
    const double dy = Checked(myy - my * my);
    fit.K = CheckedDivide(Checked(mxy - mx * my), dx);
    fit.M = Checked(my - fit.K * mx);
    fit.ErrK = ConfidenceError(Checked(CheckedDivide(dy, dx) - fit.K * fit.K), t, n);
    // The intercept's error scales with the distance of the points from x = 0: √⟨x²⟩, not
    // the spread √D(x).
    fit.ErrM = Checked(std::sqrt(mxx) * fit.ErrK);
    return fit;
}

}  // namespace measure
