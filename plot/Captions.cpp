#include "plot/Captions.h"

namespace plot {

void DrawFocusRect(QImage&, const QRect&) {}

void MoveCaptionFrame(QImage&, TCaptionState&, int, int) {}

}  // namespace plot
