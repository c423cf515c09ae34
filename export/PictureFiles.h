#pragma once

#include "export/VectorPictures.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace report {

// True when the text holds no character a file name may not hold: codes 0..31, '"' and
// * / : < > ? \ |.
bool ValidFileName(const QString& text);

// The name with the extension of its last path component removed: from its last "." to the end
// ("a.b.c" gives "a.b"; "dir.x/name" stays as it is).
QString RemoveExtension(const QString& path);

// The four picture formats in the order of the save dialog's entries.
struct TPictureFormat
{
    QString Extension;  // with its dot: ".gif"
    QByteArray (*Encode)(const QImage& picture);
};
// The format of a dialog entry 1..4; nullptr for any other entry.
const TPictureFormat* PictureFormatOfEntry(int entry);
// The format whose extension the file name ends with (letter case aside; ".jpeg" is JPEG too);
// nullptr when it ends with none of them.
const TPictureFormat* PictureFormatOfName(const QString& fileName);

// Each writes the picture in its format through a temporary file that replaces the file only
// when written in full; throws EFCreateError (the old file kept) or EPictureEncode. Returns
// whether the file exists afterwards.
bool SaveAsGif(const QImage& picture, const QString& fileName);
bool SaveAsJpeg(const QImage& picture, const QString& fileName);
bool SaveAsPng(const QImage& picture, const QString& fileName);
bool SaveAsBmp(const QImage& picture, const QString& fileName);
bool SavePicture(const TPictureFormat& format, const QImage& picture, const QString& fileName);

// The formats that repaint the picture, after the four bitmap ones in the save dialog.
struct TVectorFormat
{
    QString Extension;  // with its dot: ".svg"
    QByteArray (*Encode)(const TPicturePainting& picture);
};
// The format of dialog entry 5 (SVG) or 6 (PDF); nullptr for any other entry.
const TVectorFormat* VectorFormatOfEntry(int entry);
// The format whose extension the file name ends with, letter case aside; nullptr for none.
const TVectorFormat* VectorFormatOfName(const QString& fileName);
// Writes the painting as SavePicture writes a bitmap.
bool SaveVectorPicture(const TVectorFormat& format, const TPicturePainting& picture,
                       const QString& fileName);

}  // namespace report
