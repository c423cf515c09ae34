#pragma once

#include "formula/Errors.h"

#include <QSize>

namespace plot {

// A plot that cannot be drawn, with the message shown to the user.
class EPlotError : public formula::EUserError
{
public:
    using formula::EUserError::EUserError;
};

// Throws EPlotError when a picture of that size holds no whole grid cell, which leaves a frame
// without a scale.
inline void CheckPictureHoldsACell(QSize size, int cellSize)
{
    if (cellSize <= 0 || size.width() / cellSize == 0 || size.height() / cellSize == 0)
        throw EPlotError("Рисунок меньше одной клетки сетки");
}

}  // namespace plot
