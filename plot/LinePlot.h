#pragma once

#include "measure/LineFit.h"
#include "plot/FontRec.h"
#include "plot/GridRec.h"
#include "plot/PlotCanvas.h"
#include "plot/PlotControls.h"

#include <QSize>
#include <QStringList>
#include <string>
#include <vector>

// The plot of the least-squares straight line: the measured points and the fitted line.
namespace plot {

struct TLinePlotInput
{
    std::vector<double> X;    // the x column of the data table
    std::vector<double> Y;    // the y column
    int Level = 1;            // the confidence level's index
    std::string LevelText;    // the confidence level as shown ("0,95")
    double Size = SizeFieldControl.Default;  // field factor of the frame
    int CellSize = int(StepGridControl.Default);
    int LabelEvery = int(StepLabelControl.Default);
};

struct TLinePlot
{
    QStringList Lines;  // the result lines; empty until the line is drawn
    measure::TLineFit Fit;  // the line drawn
    TGridRec Grid;      // the frame drawn; the frame shown so far when none could be
    QSize Caption;      // the caption frame size DrawGrid leaves
    bool FrameDrawn = false;
};

// The result lines: the title; "m: = … ± …;    k: = … ± …" (the values rounded to two decimals,
// small ones to two significant digits); "при: (n = …; p = …; t = …)" with the level as shown
// and the fit's coefficient; "Округленно: m = … ± …;  k = … ± …;  p = …". A line without errors
// (too few points) has two lines after the title, the second saying why.
QStringList LineFitLines(const measure::TLineFit& fit, int n, const std::string& levelText);

// Draws the frame and a red ring around each point on a new picture of the given size, then
// fits the line and draws it in blue across the whole width. Throws (frame and points left
// drawn) measure::ELineFit when all x are equal, the engine's floating-point errors otherwise;
// a frame that cannot be computed (EPlotError for a picture smaller than one grid cell) throws
// with the picture empty.
// shown is the frame shown so far, kept in plot.Grid when no frame could be drawn; the new
// frame is captioned " x " and " y ".
void PaintLinePlot(const TLinePlotInput& input, const TFontRec& labelFont, QSize size,
                   const TGridRec& shown, TPlotCanvas& canvas, TLinePlot& plot);

}  // namespace plot
