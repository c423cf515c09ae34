// SVG through Qt SVG's generator, PDF through Qt's PDF writer: both are paint devices, so the
// picture's own painting writes them.
#include "export/VectorPictures.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

namespace report {

namespace {

constexpr int PixelsPerInch = 96;

void CheckPainting(const TPicturePainting& picture, const char* format)
{
    if (picture.Size.isEmpty() || !picture.Paint)
        throw EPictureEncode(std::string("Не удалось записать рисунок в формате ") + format);
}

}  // namespace

TPicturePainting BitmapPainting(const QImage& picture, const QString& title)
{
    return {picture.size(), [picture](QPainter& painter) { painter.drawImage(0, 0, picture); },
            title};
}

QByteArray EncodeSvg(const TPicturePainting& picture)
{
    CheckPainting(picture, "SVG");
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(picture.Size);
    svg.setViewBox(QRect(QPoint(0, 0), picture.Size));
    // Point sizes of the fonts then come out as many pixels as on the 96-dpi bitmap.
    svg.setResolution(PixelsPerInch);
    svg.setTitle(picture.Title);
    QPainter painter;
    if (!painter.begin(&svg))
        throw EPictureEncode("Не удалось записать рисунок в формате SVG");
    picture.Paint(painter);
    painter.end();
    return bytes;
}

QByteArray EncodePdf(const TPicturePainting& picture)
{
    CheckPainting(picture, "PDF");
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setResolution(PixelsPerInch);
    constexpr double PointsPerPixel = 72.0 / PixelsPerInch;
    pdf.setPageSize(QPageSize(QSizeF(picture.Size) * PointsPerPixel, QPageSize::Point));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setTitle(picture.Title);
    pdf.setCreator(QStringLiteral("Zirvel"));
    QPainter painter;
    if (!painter.begin(&pdf))
        throw EPictureEncode("Не удалось записать рисунок в формате PDF");
    picture.Paint(painter);
    painter.end();
    return bytes;
}

}  // namespace report
