#pragma once

#include <QString>

namespace resources {

// The resource path of a picture the program carries ("DEFIMAGE", "MNK", ...), or an empty text
// when there is no picture of that name.
QString PicturePath(const QString& name);

// The resource path of a button picture or the window icon ("zirvel", "refresh", ...).
QString IconPath(const QString& name);

// The resource path of a help document ("HELP", "FHELP"): a self-contained HTML file in UTF-8.
// Empty when there is no document of that name.
QString HelpDocumentPath(const QString& name);

}  // namespace resources
