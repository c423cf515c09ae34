#include "plot/LinePlot.h"

namespace plot {

std::vector<std::string> LineFitLines(const measure::TLineFit&, int, const std::string&,
                                      const std::string&)
{
    return {};
}

void PaintLinePlot(const TLinePlotInput&, const TFontRec&, QSize, TPlotCanvas&, TLinePlot&) {}

}  // namespace plot
