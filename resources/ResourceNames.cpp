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

QString ExistingPath(const QString& folder, const QString& name, const QString& suffix)
{
    if (!IsPlainName(name))
        return {};
    const QString path = QStringLiteral(":/%1/%2.%3").arg(folder, name, suffix);
    return QFile::exists(path) ? path : QString();
}

}  // namespace

QString PicturePath(const QString& name)
{
    return ExistingPath(QStringLiteral("pictures"), name, QStringLiteral("png"));
}

QString IconPath(const QString& name)
{
    return ExistingPath(QStringLiteral("icons"), name, QStringLiteral("png"));
}

QString HelpDocumentPath(const QString& name)
{
    return ExistingPath(QStringLiteral("help"), name, QStringLiteral("html"));
}

}  // namespace resources
