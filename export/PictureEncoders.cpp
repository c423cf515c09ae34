// JPEG, PNG and BMP through Qt's image writers; GIF is in GifEncoder.cpp.
#include "export/PictureEncoders.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

#include <string>

namespace report {

namespace {

constexpr int JpegQuality = 60;
// Qt's PNG writer takes the zlib level from the quality, best compression (level 9) at 0; its
// compression option runs the other way, so 9 there would store the picture uncompressed.
constexpr int PngLevel9Quality = 0;
constexpr int DefaultQuality = -1;
constexpr qsizetype BmpHeaders = 14 + 40;

[[noreturn]] void ThrowEncodeError(const QByteArray& format)
{
    throw EPictureEncode("Не удалось записать рисунок в формате " + format.toUpper().toStdString());
}

QByteArray WriteWithQt(const QImage& picture, const QByteArray& format, int quality,
                       qsizetype expectedSize = 0)
{
    if (picture.isNull())
        ThrowEncodeError(format);
    QByteArray bytes;
    bytes.reserve(expectedSize);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(false);  // baseline JPEG; the other writers ignore it
    if (!writer.write(picture))
        ThrowEncodeError(format);
    return bytes;
}

}  // namespace

// JPEG, BMP and GIF keep no alpha: Qt's writers would drop it and leave the colour under a
// transparent pixel, mostly black, so such pixels are laid on white. Grey and palette pictures
// become 32-bit as well, which keeps JPEG in three components.
QImage OpaquePicture(const QImage& picture)
{
    if (!picture.hasAlphaChannel())
        return picture.convertToFormat(QImage::Format_RGB32);
    QImage opaque(picture.size(), QImage::Format_RGB32);
    opaque.setDotsPerMeterX(picture.dotsPerMeterX());
    opaque.setDotsPerMeterY(picture.dotsPerMeterY());
    opaque.fill(Qt::white);
    QPainter painter(&opaque);
    painter.drawImage(0, 0, picture);
    return opaque;
}

QByteArray EncodeJpeg(const QImage& picture)
{
    return WriteWithQt(OpaquePicture(picture), "jpeg", JpegQuality);
}

QByteArray EncodePng(const QImage& picture)
{
    return WriteWithQt(picture, "png", PngLevel9Quality);
}

// Qt writes a 32-bit picture as 24-bit BI_RGB, with no compression to choose. The buffer would
// grow row by row, which costs more than the writing at 4K (about 100 ms against 13), and the
// size is known beforehand.
QByteArray EncodeBmp(const QImage& picture)
{
    const QImage opaque = OpaquePicture(picture);
    const qsizetype rowBytes = (3 * qsizetype(opaque.width()) + 3) / 4 * 4;
    return WriteWithQt(opaque, "bmp", DefaultQuality, BmpHeaders + rowBytes * opaque.height());
}

}  // namespace report
