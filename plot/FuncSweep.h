#pragma once

#include "plot/FuncRange.h"
#include "plot/GridRec.h"

#include <QSize>

#include <vector>

// The graph of a function as data: one sample per pixel column of the frame, cut into the
// stretches that are drawn as one line, with the breaks and gaps between them.
namespace plot {

struct TColumnSample
{
    double X = 0;
    double Y = 0;  // meaningful only where Defined
    bool Defined = false;
};

// A point the graph is not drawn across: f fails there, or grows without bound toward it.
struct TFuncBreak
{
    double X = 0;
    bool Pole = false;  // |f| grows without bound toward X
};

// A stretch inside the defined part where f is undefined; Lo and Hi are the defined x next to
// it, found to a hundredth of a pixel.
struct TFuncGap
{
    double Lo = 0;
    double Hi = 0;
};

struct TFuncGraph
{
    int FirstCol = 0;  // the picture column of Samples[0]
    std::vector<TColumnSample> Samples;
    // First and last index into Samples of each piece drawn as one line, left to right.
    std::vector<std::pair<int, int>> Pieces;
    std::vector<TFuncBreak> Breaks;  // left to right
    std::vector<TFuncGap> Gaps;      // left to right
    // Zeros met on the way: samples that are exactly 0 and sign changes between columns that
    // are no pole, refined by bisection. Left to right.
    std::vector<double> Zeros;
    double PixelWidth = 0;  // world x units per pixel column
};

// Samples f at every pixel column of frame g (on a picture of that size) from the first
// column at or right of range.XLo to the last at or left of range.XHi, and examines the
// function between neighbouring columns: where the values change sign, or reach beyond the
// frame at a peak of |f|, bisection tells a pole from a zero or a steep continuous part.
TFuncGraph SweepGraph(TSampler& f, const TFuncRange& range, const TGridRec& g, QSize size);

}  // namespace plot
