#pragma once

#include "export/PictureEncoders.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

class QPainter;

namespace report {

// A picture as its painting: the formats that keep lines as lines and texts as texts repaint it
// rather than copy its pixels. Size is in the picture's own pixels at 96 per inch; Paint draws in
// those pixels, whatever the device.
struct TPicturePainting
{
    QSize Size;
    std::function<void(QPainter&)> Paint;
    QString Title;  // the document's title in the file
};

// A bitmap as a painting of its own size: the vector formats embed it pixel for pixel.
TPicturePainting BitmapPainting(const QImage& picture, const QString& title = {});

// The painting as SVG 1.2 Tiny: a view box of Size, lines as paths, texts as text, bitmaps as
// embedded PNG at their own resolution. Throws EPictureEncode for an empty painting.
QByteArray EncodeSvg(const TPicturePainting& picture);
// The painting as a one-page PDF whose page is the picture, 1/96 inch a pixel (the page rounded
// to whole points, as PDF pages are). Throws
// EPictureEncode for an empty painting.
QByteArray EncodePdf(const TPicturePainting& picture);

}  // namespace report
