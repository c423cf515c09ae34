#include "plot/PlotScene.h"

#include <QPainter>

#include <cmath>

namespace plot {

namespace {

constexpr int DotsPerMeter = 3780;  // 96 dots per inch
constexpr int SceneDpi = 96;

// Dots along the pixel centres, one pixel long with one pixel between: a dash pattern is a
// single path in SVG and PDF where separate dots would be thousands.
void PaintDots(QPainter& painter, const TDotsStep& dots)
{
    QPen pen(dots.Color, 1, Qt::CustomDashLine, Qt::FlatCap);
    pen.setDashPattern({1, 1});
    painter.setPen(pen);
    const QPointF centre(0.5, 0.5);
    const bool vertical = dots.First.x() == dots.Last.x();
    const QPointF end =
        QPointF(dots.Last) + centre + (vertical ? QPointF(0, 0.5) : QPointF(0.5, 0));
    const QPointF start =
        QPointF(dots.First) + centre - (vertical ? QPointF(0, 0.5) : QPointF(0.5, 0));
    painter.drawLine(start, end);
}

void PaintText(QPainter& painter, const TTextStep& text)
{
    painter.save();
    if (!text.Clip.isNull())
        painter.setClipRect(text.Clip, Qt::IntersectClip);
    painter.fillRect(text.Box, Qt::white);
    // Sizes in points are the 96-dpi bitmap's pixels whatever the device's resolution (a
    // printer's 1200 dpi would otherwise enlarge the texts under the painter's scale again).
    QFont font = text.Font;
    const int dpi = painter.device()->logicalDpiY();
    if (dpi > 0 && dpi != SceneDpi && font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * SceneDpi / dpi);
    painter.setFont(font);
    painter.setPen(text.Color);
    painter.drawText(text.Box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text.Text);
    painter.restore();
}

void PaintCircles(QPainter& painter, const TCirclesStep& circles)
{
    painter.setPen(circles.Pen);
    painter.setBrush(circles.Brush);
    const QPoint corner(circles.Radius, circles.Radius);
    for (const QPoint& centre : circles.Centres)
        painter.drawEllipse(QRect(centre - corner, centre + corner));
    painter.setBrush(Qt::NoBrush);
}

struct TStepPainter
{
    QPainter& Painter;

    void operator()(const TFillStep& fill) const { Painter.fillRect(fill.Rect, fill.Color); }
    void operator()(const TDotsStep& dots) const { PaintDots(Painter, dots); }
    void operator()(const TTextStep& text) const { PaintText(Painter, text); }
    void operator()(const TLinesStep& lines) const
    {
        Painter.setPen(lines.Pen);
        Painter.drawLines(lines.Lines);
    }
    void operator()(const TPolylineStep& line) const
    {
        Painter.setPen(line.Pen);
        Painter.drawPolyline(line.Points);
    }
    void operator()(const TCirclesStep& circles) const { PaintCircles(Painter, circles); }
};

}  // namespace

void PaintScene(const TPlotScene& scene, QPainter& painter)
{
    painter.save();
    painter.setClipRect(QRect(QPoint(0, 0), scene.Size), Qt::IntersectClip);
    painter.fillRect(QRect(QPoint(0, 0), scene.Size), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const TSceneStep& step : scene.Steps)
        std::visit(TStepPainter{painter}, step);
    painter.restore();
}

QImage RenderScene(const TPlotScene& scene, qreal ratio)
{
    if (scene.Size.isEmpty())
        return QImage();
    QImage image(QSize(int(std::ceil(scene.Size.width() * ratio)),
                       int(std::ceil(scene.Size.height() * ratio))),
                 QImage::Format_RGB32);
    image.setDotsPerMeterX(DotsPerMeter);
    image.setDotsPerMeterY(DotsPerMeter);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintScene(scene, painter);
    return image;
}

}  // namespace plot
