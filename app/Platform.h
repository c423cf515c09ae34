#pragma once

#include <QString>

// What the program asks of the operating system, and the pure rules behind the answers.
namespace platform {

// "Zirvel 2021 (ver. 3.1.1.1 )    Ваша ОС: Debian GNU/Linux 12 (bookworm) (64)"
QString MakeCaption(const QString& version, const QString& osDescription);

// The program's file version, set by the build.
QString ProgramVersion();

// The name and bitness of the running operating system: name + " (" + "64" or "32" + ")".
QString OsDescription();
QString FormatOsDescription(const QString& name, bool is64Bit);

// Whether a machine name (uname -m, or Qt's name of the processor architecture) belongs to a
// 64-bit system.
bool Is64BitMachine(const QString& machine);

// The Windows name of a version number pair: (6, 1) gives "Windows 7",
// (5, 2) gives "Unknown (Windows 5.2)".
QString WindowsVersionName(int major, int minor);

// The per-user folder of the program's files: the user's data location + "/Zirvel".
QString UserDataLocation();

// The decimal separator of the system locale: ',' or '.'.
char SystemDecimalSeparator();

}  // namespace platform
