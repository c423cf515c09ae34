/*
 * Checks the strings that name the program and the operating system, and the Russian texts of the
 * standard dialogs. Where a function takes arguments the expected text is exact. OsDescription
 * answers for the machine the test runs on, so its result is checked only by its shape. The
 * translation test dereferences the application instance, so a QCoreApplication has to exist
 * before it runs.
 */
#include "app/Platform.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

TEST(Caption, JoinsVersionAndSystemWithTheirExactBlanks)
{
    // The pair 6, 1 gives "Windows 7" and the flag true adds " (64)"; one blank stands before the
    // closing parenthesis and four after it.
    EXPECT_EQ(MakeCaption("3.1.1.1", FormatOsDescription(WindowsVersionName(6, 1), true)),
              QStringLiteral("Zirvel 2021 (ver. 3.1.1.1 )    Ваша ОС: Windows 7 (64)"));
    // Without version information the version part is simply empty.
    EXPECT_EQ(MakeCaption("", "Windows 10 (32)"),
              QStringLiteral("Zirvel 2021 (ver.  )    Ваша ОС: Windows 10 (32)"));
    // This literal has to change together with the program's version number.
    EXPECT_EQ(ProgramVersion(), QStringLiteral("3.1.1.1"));
}

struct TWindowsCase
{
    int Major, Minor;
    const char* Name;
};

TEST(WindowsVersionName, KnownPairsHaveNamesOthersShowTheirNumbers)
{
    const TWindowsCase cases[] = {
        {5, 0, "Windows 2000"},
        {5, 1, "Windows XP"},
        {6, 0, "Windows Vista"},
        {6, 1, "Windows 7"},
        {6, 2, "Windows 8"},
        {6, 3, "Windows 8.1"},
        {10, 0, "Windows 10"},
        {5, 2, "Unknown (Windows 5.2)"},  // Server 2003 has no entry
        {10, 1, "Unknown (Windows 10.1)"},
        {4, 0, "Unknown (Windows 4.0)"},
    };
    for (const TWindowsCase& c : cases)
        EXPECT_EQ(WindowsVersionName(c.Major, c.Minor), QString::fromLatin1(c.Name))
            << c.Major << "." << c.Minor;
    EXPECT_EQ(FormatOsDescription(WindowsVersionName(5, 2), false),
              QStringLiteral("Unknown (Windows 5.2) (32)"));
}

TEST(Is64BitMachine, TellsTheKernelsWordSize)
{
    for (const char* machine : {"x86_64", "aarch64", "arm64", "ppc64le", "riscv64", "s390x"})
        EXPECT_TRUE(Is64BitMachine(machine)) << machine;
    // An empty machine name counts as 32-bit.
    for (const char* machine : {"i686", "i386", "armv7l", "arm", "mips", ""})
        EXPECT_FALSE(Is64BitMachine(machine)) << machine;
}

TEST(OsDescription, EndsWithTheBitnessInParentheses)
{
    const QString description = OsDescription();
    EXPECT_TRUE(description.endsWith(" (64)") || description.endsWith(" (32)"))
        << description.toStdString();
    // The ending " (64)" alone is 5 characters long, so a greater length means that something
    // stands before it.
    EXPECT_GT(description.size(), 5);
}

}  // namespace

#include "app/Translations.h"

#include <QCoreApplication>

namespace {

TEST(Translations, StandardDialogsSpeakRussian)
{
    ASSERT_TRUE(LoadRussianTranslation(*QCoreApplication::instance()));
    // Qt's translate returns the source text when it finds no translation, so without the loaded
    // catalogue this would compare "&Yes".
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Да"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
}

}  // namespace
