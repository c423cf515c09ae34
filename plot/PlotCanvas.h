#pragma once

#include "plot/FontRec.h"
#include "plot/PlotScene.h"

#include <QImage>
#include <QSize>

namespace plot {

// The bitmap every plot is drawn on, with the font its texts are written in. Texts are drawn
// without antialiasing, so a plot keeps a small palette (and its GIF an exact one). Every step
// drawn on the bitmap is also kept in the scene, which paints the same picture at any scale.
struct TPlotCanvas
{
    QImage Image;           // white where nothing is drawn; 96 dots per inch
    TCanvasFont Font;       // the font of the next text written
    TPlotScene Scene = {};  // what the bitmap shows, step by step
};

// The picture of a TPlotCanvas: a white RGB32 bitmap of that size at 96 dots per inch. An empty
// size gives a null image.
QImage BlankPicture(QSize size);
// Starts a new blank picture of that size with an empty scene; the font stays.
void ClearPicture(TPlotCanvas& canvas, QSize size);
// Empties the scene for a picture of that size.
void StartScene(TPlotCanvas& canvas, QSize size);

// The font as it is drawn on the picture: the canvas font, aliased.
QFont DrawingFont(const TCanvasFont& font);

// The size in pixels that text takes in the canvas font (its advance and the font's line height).
QSize TextSize(const TPlotCanvas& canvas, const QString& text);

// Writes text in the canvas font and colour with its top-left corner at topLeft, opaquely on
// white, clipped to clip (no clipping for a null rectangle); the scene keeps it as a text in the
// installed face, smoothed wherever it is painted again.
void WriteText(TPlotCanvas& canvas, QPoint topLeft, const QString& text, const QRect& clip = {});

}  // namespace plot
