#include "plot/PlotCanvas.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

namespace plot {

namespace {

constexpr int DotsPerMeter = 3780;  // 96 dots per inch

// The device text is measured against: any 96-dpi bitmap measures alike.
const QImage& MeasuringDevice()
{
    static const QImage device = BlankPicture(QSize(1, 1));
    return device;
}

}  // namespace

QImage BlankPicture(QSize size)
{
    if (size.isEmpty())
        return QImage();
    QImage image(size, QImage::Format_RGB32);
    image.setDotsPerMeterX(DotsPerMeter);
    image.setDotsPerMeterY(DotsPerMeter);
    image.fill(Qt::white);
    return image;
}

void ClearPicture(TPlotCanvas& canvas, QSize size)
{
    canvas.Image = BlankPicture(size);
    StartScene(canvas, size);
}

void StartScene(TPlotCanvas& canvas, QSize size)
{
    canvas.Scene.Size = canvas.Image.isNull() ? QSize() : size;
    canvas.Scene.Steps.clear();
}

QFont DrawingFont(const TCanvasFont& font)
{
    QFont drawn = font.Font;
    drawn.setStyleStrategy(QFont::NoAntialias);
    return drawn;
}

QSize TextSize(const TPlotCanvas& canvas, const QString& text)
{
    const QFontMetrics metrics(DrawingFont(canvas.Font), &MeasuringDevice());
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

void WriteText(TPlotCanvas& canvas, QPoint topLeft, const QString& text, const QRect& clip)
{
    if (canvas.Image.isNull())
        return;
    QPainter painter(&canvas.Image);
    if (!clip.isNull())
        painter.setClipRect(clip);
    const QRect box(topLeft, TextSize(canvas, text));
    painter.fillRect(box, Qt::white);
    painter.setFont(DrawingFont(canvas.Font));
    painter.setPen(canvas.Font.Color);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    // A program's name for a font ("Arial Black") means nothing to an SVG viewer: the scene
    // names the face the substitution table draws.
    QFont installed = canvas.Font.Font;
    installed.setFamily(QFontInfo(installed).family());
    canvas.Scene.Steps.push_back(TTextStep{box, text, installed, canvas.Font.Color, clip});
}

}  // namespace plot
