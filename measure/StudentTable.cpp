#include "measure/StudentTable.h"

#include <boost/math/distributions/students_t.hpp>

#include <cmath>

namespace measure {

namespace {

constexpr int FirstTableRow = 2;
constexpr int LastTableRow = 50;
// Given for a missing row or level: the first entry of the 0,90 column.
constexpr double FallbackCoef = 6.313;

// Rows n = 2 … 50, columns by level index. The rows up to 35 are the classic printed table,
// some entries truncated rather than rounded (6.313, 63.656); they are kept as printed.
constexpr double Table[LastTableRow - FirstTableRow + 1][LevelCount] = {
    {6.313, 12.706, 63.656},  // 2
    {2.920, 4.303, 9.925},    // 3
    {2.353, 3.183, 5.841},    // 4
    {2.132, 2.776, 4.604},    // 5
    {2.015, 2.571, 4.032},    // 6
    {1.943, 2.447, 3.707},    // 7
    {1.895, 2.365, 3.499},    // 8
    {1.860, 2.306, 3.355},    // 9
    {1.833, 2.262, 3.250},    // 10
    {1.813, 2.228, 3.169},    // 11
    {1.795, 2.201, 3.105},    // 12
    {1.782, 2.179, 3.055},    // 13
    {1.771, 2.160, 3.012},    // 14
    {1.761, 2.145, 2.976},    // 15
    {1.753, 2.131, 2.947},    // 16
    {1.745, 2.119, 2.920},    // 17
    {1.740, 2.110, 2.898},    // 18
    {1.734, 2.101, 2.878},    // 19
    {1.729, 2.093, 2.861},    // 20
    {1.725, 2.086, 2.845},    // 21
    {1.720, 2.079, 2.831},    // 22
    {1.717, 2.074, 2.819},    // 23
    {1.714, 2.069, 2.807},    // 24
    {1.711, 2.064, 2.797},    // 25
    {1.708, 2.060, 2.787},    // 26
    {1.705, 2.056, 2.778},    // 27
    {1.703, 2.052, 2.771},    // 28
    {1.701, 2.048, 2.763},    // 29
    {1.699, 2.045, 2.756},    // 30
    {1.697, 2.042, 2.750},    // 31
    {1.695, 2.039, 2.744},    // 32
    {1.693, 2.036, 2.738},    // 33
    {1.692, 2.035, 2.732},    // 34
    {1.691, 2.032, 2.728},    // 35
    {1.690, 2.030, 2.724},    // 36
    {1.688, 2.028, 2.719},    // 37
    {1.687, 2.026, 2.715},    // 38
    {1.686, 2.024, 2.712},    // 39
    {1.685, 2.023, 2.708},    // 40
    {1.684, 2.021, 2.704},    // 41
    {1.683, 2.020, 2.701},    // 42
    {1.682, 2.018, 2.698},    // 43
    {1.681, 2.017, 2.695},    // 44
    {1.680, 2.015, 2.692},    // 45
    {1.679, 2.014, 2.690},    // 46
    {1.679, 2.013, 2.687},    // 47
    {1.678, 2.012, 2.685},    // 48
    {1.677, 2.011, 2.682},    // 49
    {1.677, 2.010, 2.680},    // 50
};

// Every Boost.Math error is ignored: the arguments used here are always valid, and an error
// must not escape as an exception from a table lookup.
namespace policies = boost::math::policies;
using TQuietPolicy = policies::policy<policies::domain_error<policies::ignore_error>,
                                      policies::pole_error<policies::ignore_error>,
                                      policies::overflow_error<policies::ignore_error>,
                                      policies::underflow_error<policies::ignore_error>,
                                      policies::denorm_error<policies::ignore_error>,
                                      policies::evaluation_error<policies::ignore_error>,
                                      policies::rounding_error<policies::ignore_error>,
                                      policies::indeterminate_result_error<policies::ignore_error>>;

// The two-sided quantile for n > 50, rounded to three decimals like the table. Boost stays
// finite up to n = INT_MAX, where the value is the normal quantile.
double ComputedCoef(int n, int level)
{
    const boost::math::students_t_distribution<double, TQuietPolicy> student(double(n) - 1);
    const double t = boost::math::quantile(student, (1 + ConfidenceLevels[level]) / 2);
    return std::nearbyint(t * 1000) / 1000;
}

}  // namespace

double StudentCoef(int n, int level)
{
    if (n < FirstTableRow || level < 0 || level >= LevelCount)
        return FallbackCoef;
    if (n > LastTableRow)
        return ComputedCoef(n, level);
    return Table[n - FirstTableRow][level];
}

}  // namespace measure
