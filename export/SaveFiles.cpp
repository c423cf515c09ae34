#include "export/SaveFiles.h"

#include <QSaveFile>
#include <memory>

namespace report {

void ThrowCreateError(const QString& fileName, const QString& reason)
{
    throw EFCreateError(
        QStringLiteral("Не удалось создать файл %1: %2").arg(fileName, reason).toStdString());
}

void WriteFiles(const std::vector<TFileContent>& files)
{
    // Every file is written in full before any of them replaces its target: an error half way
    // leaves all the old files and removes the temporary ones (QSaveFile cancels when destroyed
    // uncommitted).
    std::vector<std::unique_ptr<QSaveFile>> written;
    for (const TFileContent& content : files) {
        auto file = std::make_unique<QSaveFile>(content.FileName);
        if (!file->open(QIODevice::WriteOnly) || file->write(content.Bytes) != content.Bytes.size())
            ThrowCreateError(content.FileName, file->errorString());
        written.push_back(std::move(file));
    }
    for (const std::unique_ptr<QSaveFile>& file : written)
        if (!file->commit())
            ThrowCreateError(file->fileName(), file->errorString());
}

}  // namespace report
