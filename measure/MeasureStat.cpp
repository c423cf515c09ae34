/*
 * Computes the statistics of one variable in two passes, first the mean and then the deviations
 * from it, and joins the random error with the instrument error. A single value skips the second
 * pass, leaving the instrument error alone. Sensitivity and RelError keep their initial 0.
 */
#include "measure/MeasureStat.h"

#include "formula/Checked.h"
#include "measure/StudentTable.h"

#include <climits>
#include <cmath>
#include <stdexcept>

namespace measure {

using formula::Checked;
using formula::CheckedDivide;

TMeasureStat CalcMeasureStat(int level, double g, const std::vector<double>& values)
{
    if (values.empty())
        throw std::invalid_argument("CalcMeasureStat: a variable without values");
    TMeasureStat stat;
    stat.InstrError = g;
    const double n = double(values.size());
    for (const double x : values)
        stat.Sum = Checked(stat.Sum + x);
    stat.Mean = CheckedDivide(stat.Sum, n);
    if (values.size() == 1) {
        stat.AbsError = g;  // the Student coefficient needs at least two values
        return stat;
    }
    for (const double x : values) {
        const double deviation = Checked(x - stat.Mean);
        stat.SumDev = Checked(stat.SumDev + deviation);
        stat.SumSqDev = Checked(stat.SumSqDev + Checked(deviation * deviation));
    }
    // Values 1, 2, 3 have squared deviations summing to 2, so this gives √(2/6) ≈ 0.58; n is a
    // double, so n·(n − 1) cannot overflow an integer.
    stat.StdDevMean = std::sqrt(CheckedDivide(stat.SumSqDev, n * (n - 1)));
    const int count = values.size() > std::size_t(INT_MAX) ? INT_MAX : int(values.size());
    const double random = Checked(StudentCoef(count, level) * stat.StdDevMean);
    // √(g² + Δr²) without overflowing the squares.
    stat.AbsError = Checked(std::hypot(g, random));
    return stat;
}

}  // namespace measure
