#pragma once

#include "formula/Errors.h"

#include <QByteArray>
#include <QByteArrayView>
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

// The steps that put a written file on disk, each returning 0 or the system's error number.
// The program uses SystemDiskWriter(); a test passes one that fails a step, as a full disk or a
// failing device would, on any machine.
class TDiskWriter
{
public:
    virtual ~TDiskWriter() = default;
    virtual int Write(int handle, QByteArrayView bytes);  // every byte, or the error
    virtual int Flush(int handle);                        // to the disk itself
    virtual int Close(int handle);
    virtual int Replace(const QByteArray& temporary, const QByteArray& target);
};

TDiskWriter& SystemDiskWriter();

// Writes every file through a temporary file in its target's folder; the temporary files
// replace the targets only when all of them were written, flushed and closed without an
// error, so a failed save leaves every old file as it was. A symbolic link is followed: its
// target is replaced and the link kept. A target that is not an ordinary file (a folder, a
// device, a pipe, a socket) is refused and left alone. Throws EFCreateError naming the first
// file that could not be written, with the reason in Russian.
void WriteFiles(const std::vector<TFileContent>& files, TDiskWriter& writer = SystemDiskWriter());

}  // namespace report
