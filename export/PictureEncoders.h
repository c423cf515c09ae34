#pragma once

#include "formula/Errors.h"

#include <QByteArray>
#include <QImage>

namespace report {

// The bytes of a picture file in each of the four formats. Each throws EPictureEncode when the
// picture is empty or the encoder fails. PNG keeps the picture's alpha; the other three lay
// transparent pixels on white.
class EPictureEncode : public formula::EUserError
{
public:
    using formula::EUserError::EUserError;
};

// GIF 89a: an exact palette when the picture has at most 256 colours, otherwise a palette of
// 256 colours chosen for the picture. Neither side may exceed 65535 pixels.
QByteArray EncodeGif(const QImage& picture);
// Baseline (not progressive) JPEG, 24-bit colour, quality 60.
QByteArray EncodeJpeg(const QImage& picture);
// PNG at zlib compression level 9.
QByteArray EncodePng(const QImage& picture);
// An uncompressed (BI_RGB) 24-bit Windows bitmap.
QByteArray EncodeBmp(const QImage& picture);

// The picture as 32-bit RGB with transparent pixels laid on white: what the formats without
// alpha are written from.
QImage OpaquePicture(const QImage& picture);

}  // namespace report
