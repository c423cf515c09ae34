#pragma once

#include <QString>

namespace resources {

// The resource path of a picture the program carries ("DEFIMAGE", "MNK", ...), or an empty text
// when there is no picture of that name.
QString PicturePath(const QString& name);

// The resource path of a button picture or the window icon ("zirvel", "refresh", ...).
QString IconPath(const QString& name);

}  // namespace resources
