#include "app/Platform.h"

#include <QLocale>
#include <QStandardPaths>
#include <QSysInfo>

#include <array>

namespace platform {

QString MakeCaption(const QString& version, const QString& osDescription)
{
    return QStringLiteral("Zirvel 2021 (ver. ") + version + QStringLiteral(" )")
           + QStringLiteral("    Ваша ОС: ") + osDescription;
}

QString ProgramVersion()
{
    return QStringLiteral(ZIRVEL_VERSION);
}

QString FormatOsDescription(const QString& name, bool is64Bit)
{
    return name + QStringLiteral(" (") + (is64Bit ? QStringLiteral("64") : QStringLiteral("32"))
           + QStringLiteral(")");
}

bool Is64BitMachine(const QString& machine)
{
    return machine.contains(QLatin1String("64")) || machine == QLatin1String("s390x");
}

QString WindowsVersionName(int major, int minor)
{
    struct TVersionName
    {
        int Major, Minor;
        const char* Name;
    };
    static constexpr std::array<TVersionName, 7> Names{{
        {5, 0, "Windows 2000"},
        {5, 1, "Windows XP"},
        {6, 0, "Windows Vista"},
        {6, 1, "Windows 7"},
        {6, 2, "Windows 8"},
        {6, 3, "Windows 8.1"},
        {10, 0, "Windows 10"},
    }};
    for (const TVersionName& entry : Names)
        if (entry.Major == major && entry.Minor == minor)
            return QString::fromLatin1(entry.Name);
    return QStringLiteral("Unknown (Windows %1.%2)").arg(major).arg(minor);
}

QString OsDescription()
{
    // The machine the kernel reports, not the program's own word size: a 32-bit build on a
    // 64-bit system still names the system as 64-bit.
    return FormatOsDescription(QSysInfo::prettyProductName(),
                               Is64BitMachine(QSysInfo::currentCpuArchitecture()));
}

QString UserDataLocation()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/Zirvel");
}

char SystemDecimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    return point == QLatin1String(".") ? '.' : ',';
}

}  // namespace platform
