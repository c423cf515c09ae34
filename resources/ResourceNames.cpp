#include "resources/ResourceNames.h"

#include <QFile>

namespace resources {

namespace {

// Names are plain words, so no name can reach outside its folder of the resource tree.
bool IsPlainName(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name)
        if (!(c.isLetterOrNumber() || c == u'-' || c == u'_') || c.unicode() > 127)
            return false;
    return true;
}

QString ExistingPath(const QString& folder, const QString& name)
{
    if (!IsPlainName(name))
        return {};
    const QString path = QStringLiteral(":/%1/%2.png").arg(folder, name);
    return QFile::exists(path) ? path : QString();
}

}  // namespace

QString PicturePath(const QString& name)
{
    return ExistingPath(QStringLiteral("pictures"), name);
}

QString IconPath(const QString& name)
{
    return ExistingPath(QStringLiteral("icons"), name);
}

}  // namespace resources
