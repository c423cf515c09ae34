#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QLine>
#include <QList>
#include <QPen>
#include <QPolygon>
#include <QPolygonF>
#include <QRect>
#include <QSize>
#include <QString>

#include <variant>
#include <vector>

class QPainter;

// A plot kept as the steps it was drawn in, in the pixels of its bitmap, so that the same picture
// can be painted again on any device: the screen at its pixel ratio, SVG, PDF, the printer.
namespace plot {

struct TFillStep
{
    QRect Rect;
    QColor Color;
};

// A dotted line one pixel wide along a row or a column: every second pixel from First to Last.
struct TDotsStep
{
    QPoint First, Last;
    QColor Color;
};

// A text on a white box, clipped to Clip (no clipping for a null rectangle).
struct TTextStep
{
    QRect Box;
    QString Text;
    QFont Font;
    QColor Color;
    QRect Clip;
};

struct TLinesStep
{
    QPen Pen;
    QList<QLine> Lines;
};

// A line through points that need not lie on whole pixels.
struct TPolylineStep
{
    QPen Pen;
    QPolygonF Points;
};

// A circle of the radius around each centre, its box's corners both inside it as in a QRect.
struct TCirclesStep
{
    QPen Pen;
    QBrush Brush;
    int Radius = 0;
    QPolygon Centres;
};

using TSceneStep =
    std::variant<TFillStep, TDotsStep, TTextStep, TLinesStep, TPolylineStep, TCirclesStep>;

struct TPlotScene
{
    QSize Size;  // the bitmap's size: the scene's own pixels
    std::vector<TSceneStep> Steps;
};

// Paints the scene on white, in the scene's pixels: the painter's transform and device decide
// how many device pixels one of them takes. Lines and texts are smoothed, fills and dots stay on
// whole pixels.
void PaintScene(const TPlotScene& scene, QPainter& painter);

// The scene as a bitmap of its size times ratio with that device pixel ratio, at 96 dots per
// inch of its logical pixels (so texts keep their size). An empty scene gives a null image.
QImage RenderScene(const TPlotScene& scene, qreal ratio);

}  // namespace plot
