#include "app/Platform.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QStandardPaths>

#include <sys/utsname.h>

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

QString OsNameFromOsRelease(const QString& osRelease)
{
    QString name;
    QString prettyName;
    static const QRegularExpression line(QStringLiteral("^\\s*([A-Z_]+)=(.*)$"),
                                         QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(osRelease); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        QString value = match.captured(2).trimmed();
        // Values may be quoted, with shell escapes inside the quotes.
        if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'')
            && value.back() == value.front()) {
            value = value.mid(1, value.size() - 2);
            static const QRegularExpression escape(QStringLiteral("\\\\(.)"));
            value.replace(escape, QStringLiteral("\\1"));
        }
        if (match.captured(1) == QLatin1String("PRETTY_NAME"))
            prettyName = value;
        else if (match.captured(1) == QLatin1String("NAME"))
            name = value;
    }
    if (!prettyName.isEmpty())
        return prettyName;
    return name.isEmpty() ? QStringLiteral("Linux") : name;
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
    QString osRelease;
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        QFile file(QString::fromLatin1(path));
        if (file.open(QIODevice::ReadOnly)) {
            osRelease = QString::fromUtf8(file.readAll());
            break;
        }
    }
    utsname system{};
    const QString machine = uname(&system) == 0 ? QString::fromLatin1(system.machine) : QString();
    return FormatOsDescription(OsNameFromOsRelease(osRelease), Is64BitMachine(machine));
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
