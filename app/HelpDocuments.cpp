#include "app/HelpDocuments.h"

#include "resources/ResourceNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool HoldsBytes(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    if (file.size() != bytes.size() || !file.open(QIODevice::ReadOnly))
        return false;
    return file.readAll() == bytes;
}

}  // namespace

bool ExtractResourceFile(const QString& resourceName, const QString& fileName)
{
    const QString resourcePath = resources::HelpDocumentPath(resourceName);
    if (resourcePath.isEmpty())
        return false;
    QFile resource(resourcePath);
    if (!resource.open(QIODevice::ReadOnly))
        return false;
    const QByteArray document = resource.readAll();

    // A file already holding this document keeps its date, so a viewer or a backup sees no
    // change; any other content, an older version or a damaged copy, is replaced.
    if (QFileInfo(fileName).isFile() && HoldsBytes(fileName, document))
        return true;

    // A folder that cannot be made shows up below as the file that cannot be opened.
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    // Written through a temporary file, so an interrupted write never leaves a damaged document.
    report::WriteFiles({{fileName, document}});
    return true;
}
