#pragma once

#include "cli/CliArgs.h"
#include "plot/FuncPlot.h"

#include <QSize>

#include <iosfwd>
#include <string>
#include <vector>

namespace cli {

// The options of plot that take a value, and those that stand alone.
extern const std::vector<std::string> PlotOptions;
extern const std::vector<std::string> PlotFlags;

// What the plot options ask for: the plot controls' settings and the picture's size, each the
// control's default when its option is absent. Throws EUsage for a value outside its range.
struct TPlotRequest
{
    plot::TFuncSettings Settings;
    QSize Size;
};
TPlotRequest ReadPlotRequest(const TCliArgs& args);

// zirvel-cli plot [--sep C] [--k K] [--m M] [--xmin X] [--xmax X] [--size S] [--grid N]
// [--label N] [--points N] [--width W] [--height H] [--investigate] [--frame] [-o FILE]
// FORMULA: the lines the plot button writes for these settings (with --investigate, as with
// «Исследовать» ticked), optionally the frame and the picture. Returns the exit status; throws
// EUsage.
int RunPlot(const TCliArgs& args, std::ostream& out, std::ostream& err);

}  // namespace cli
