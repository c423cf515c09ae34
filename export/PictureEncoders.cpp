#include "export/PictureEncoders.h"

namespace report {

QByteArray EncodeJpeg(const QImage&)
{
    throw EPictureEncode("not written yet");
}
QByteArray EncodePng(const QImage&)
{
    throw EPictureEncode("not written yet");
}
QByteArray EncodeBmp(const QImage&)
{
    throw EPictureEncode("not written yet");
}

}  // namespace report
