#include "plot/DrawGrid.h"

namespace plot {

QSize DrawGrid(TPlotCanvas&, const TGridRec&, const TFontRec&)
{
    return {};
}

void DrawDottedVLine(QImage&, int, int, int, QRgb) {}

void DrawDottedHLine(QImage&, int, int, int, QRgb) {}

}  // namespace plot
