#include "plot/LinePlot.h"

namespace plot {

void PaintLinePlot(const TLinePlotInput&, const TFontRec&, QSize, TPlotCanvas&, TLinePlot&) {}

}  // namespace plot
