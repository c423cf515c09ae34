#include "export/PictureFiles.h"

#include "export/PictureEncoders.h"
#include "export/SaveFiles.h"

#include <QFileInfo>
#include <array>

namespace report {

namespace {

const std::array<TPictureFormat, 4> Formats{{
    {QStringLiteral(".gif"), EncodeGif},
    {QStringLiteral(".jpg"), EncodeJpeg},
    {QStringLiteral(".png"), EncodePng},
    {QStringLiteral(".bmp"), EncodeBmp},
}};

// Entries 5 and 6 of the save dialog.
constexpr int FirstVectorEntry = 5;
const std::array<TVectorFormat, 2> VectorFormats{{
    {QStringLiteral(".svg"), EncodeSvg},
    {QStringLiteral(".pdf"), EncodePdf},
}};

}  // namespace

bool ValidFileName(const QString& text)
{
    static const QString forbidden = QStringLiteral("\"*/:<>?\\|");
    for (const QChar c : text)
        if (c.unicode() < 32 || forbidden.contains(c))
            return false;
    return true;
}

QString RemoveExtension(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot > path.lastIndexOf(u'/') ? path.left(dot) : path;
}

const TPictureFormat* PictureFormatOfEntry(int entry)
{
    return entry >= 1 && entry <= int(Formats.size()) ? &Formats[std::size_t(entry - 1)] : nullptr;
}

const TPictureFormat* PictureFormatOfName(const QString& fileName)
{
    if (fileName.endsWith(QStringLiteral(".jpeg"), Qt::CaseInsensitive))
        return &Formats[1];
    for (const TPictureFormat& format : Formats)
        if (fileName.endsWith(format.Extension, Qt::CaseInsensitive))
            return &format;
    return nullptr;
}

bool SavePicture(const TPictureFormat& format, const QImage& picture, const QString& fileName)
{
    WriteFiles({{fileName, format.Encode(picture)}});
    return QFileInfo::exists(fileName);
}

const TVectorFormat* VectorFormatOfEntry(int entry)
{
    const int index = entry - FirstVectorEntry;
    return index >= 0 && index < int(VectorFormats.size()) ? &VectorFormats[std::size_t(index)]
                                                           : nullptr;
}

const TVectorFormat* VectorFormatOfName(const QString& fileName)
{
    for (const TVectorFormat& format : VectorFormats)
        if (fileName.endsWith(format.Extension, Qt::CaseInsensitive))
            return &format;
    return nullptr;
}

bool SaveVectorPicture(const TVectorFormat& format, const TPicturePainting& picture,
                       const QString& fileName)
{
    WriteFiles({{fileName, format.Encode(picture)}});
    return QFileInfo::exists(fileName);
}

bool SaveAsGif(const QImage& picture, const QString& fileName)
{
    return SavePicture(Formats[0], picture, fileName);
}

bool SaveAsJpeg(const QImage& picture, const QString& fileName)
{
    return SavePicture(Formats[1], picture, fileName);
}

bool SaveAsPng(const QImage& picture, const QString& fileName)
{
    return SavePicture(Formats[2], picture, fileName);
}

bool SaveAsBmp(const QImage& picture, const QString& fileName)
{
    return SavePicture(Formats[3], picture, fileName);
}

}  // namespace report
