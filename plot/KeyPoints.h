#pragma once

#include "plot/FuncSweep.h"

#include <QString>
#include <QStringList>

#include <vector>

// The function's key points in the drawn range: zeros, extrema, vertical asymptotes and the
// defined part, and the result lines that name them.
namespace plot {

// At most this many points of each kind are named, the first ones from the left.
constexpr std::size_t MaxKeyPoints = 64;

struct TKeyPoint
{
    double X = 0;
    double Y = 0;
};

struct TKeyPoints
{
    std::vector<double> Zeros;
    std::vector<TKeyPoint> Maxima;
    std::vector<TKeyPoint> Minima;
    std::vector<double> Asymptotes;
    // The defined part as pieces [Lo; Hi]; empty when it is the whole range asked for.
    std::vector<TFuncGap> Domain;
};

// The x of f's maximum (or minimum) between a and b, where the sampled differences change
// sign: the 0 of the exact derivative when it changes sign there, otherwise (a kink, or no
// derivative at the ends) golden-section search on f itself.
double LocateExtremum(TSampler& f, double a, double b, bool maximum, double tolerance);

// The key points of the graph, from its samples: zeros (sign changes, exact zeros and extrema
// that touch 0), maxima and minima (where the differences of neighbouring samples change sign,
// refined by LocateExtremum), the poles, and the defined part of xMin … xMax. yPerCell tells
// when an extremum counts as touching 0.
TKeyPoints FindKeyPoints(TSampler& f, const TFuncGraph& graph, const TFuncRange& range, double xMin,
                         double xMax, double yPerCell);

// v rounded to digits significant digits of the scale (the scale's first digit and
// digits − 1 more): to hundredths for a scale of 1,29 and three digits.
double RoundToScale(double v, double scale, int digits = 3);

// The result lines, one for each kind that has points, values written with three significant
// digits, and as 0 when they round to 0 at four significant digits of their frame scale:
// "НУЛИ: x = -3,14; 0; 3,14", "МАКСИМУМЫ: (1,57; 1)", "МИНИМУМЫ: ...",
// "АСИМПТОТЫ: x = -1,57; x = 1,57", "ОБЛАСТЬ ОПРЕДЕЛЕНИЯ: [-1; 1]"; a domain of several
// pieces lists them with "; ", a piece of one point as "{x}".
QStringList KeyPointLines(const TKeyPoints& points, const TGridRec& g);

}  // namespace plot
