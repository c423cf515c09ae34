// GIF through giflib.
#include "export/PictureEncoders.h"

namespace report {

QByteArray EncodeGif(const QImage&)
{
    throw EPictureEncode("not written yet");
}

}  // namespace report
