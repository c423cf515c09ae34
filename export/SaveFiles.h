#pragma once

#include "formula/Errors.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace report {

// A file that cannot be created or written; the message names the file and the reason.
class EFCreateError : public formula::EUserError
{
public:
    using formula::EUserError::EUserError;
};

[[noreturn]] void ThrowCreateError(const QString& fileName, const QString& reason);

struct TFileContent
{
    QString FileName;
    QByteArray Bytes;
};

// Writes every file through a temporary file in its own folder; the temporary files replace
// the targets only when all of them were written in full, so a failed save leaves every old
// file as it was. Throws EFCreateError naming the first file that could not be written.
void WriteFiles(const std::vector<TFileContent>& files);

}  // namespace report
