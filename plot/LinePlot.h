#pragma once

#include "measure/LineFit.h"
#include "plot/FontRec.h"
#include "plot/GridRec.h"
#include "plot/PlotCanvas.h"

#include <QSize>
#include <string>
#include <vector>

// The plot of the least-squares straight line: the measured points and the fitted line.
namespace plot {

struct TLinePlotInput
{
    std::vector<double> X;    // the x column of the data table
    std::vector<double> Y;    // the y column
    std::string LevelText;    // the confidence level as shown ("0,95")
    std::string StudentText;  // the Student coefficient as shown; read back as a number
    double Size = 1.1;        // field factor of the frame
    int CellSize = 20;
    int LabelEvery = 5;
};

struct TLinePlot
{
    std::vector<std::string> Lines;  // the three result lines; empty until the line is drawn
    TGridRec Grid;  // in: the frame shown so far (its captions are kept); out: the frame drawn
    QSize Caption;  // the caption frame size DrawGrid leaves
    bool FrameDrawn = false;
};

// The three result lines: the title, "m: = … ± …;    k: = … ± …" (the values rounded to two
// decimals, small ones to two significant digits) and "при: (n = …; p = …; t = …)" with the
// confidence level and coefficient texts as shown.
std::vector<std::string> LineFitLines(const measure::TLineFit& fit, int n,
                                      const std::string& levelText, const std::string& studentText);

// Draws the frame and a red ring around each point on a new picture of the given size, then
// fits the line and draws it in blue across the whole width. Throws (frame and points left
// drawn) EConvertError for a coefficient text that is not a number, measure::ELineFit when all x
// are equal, the engine's floating-point errors otherwise; a frame that cannot be computed
// throws with the picture empty.
void PaintLinePlot(const TLinePlotInput& input, const TFontRec& labelFont, QSize size,
                   TPlotCanvas& canvas, TLinePlot& plot);

}  // namespace plot
