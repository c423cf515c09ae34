/*
 * Starts the program: refuses to run without a display, prepares the application-wide settings,
 * then builds, centres and shows the main form and enters the event loop. Fonts, translation and
 * decimal separator are set before the form exists, so its construction already sees them.
 */
#include "app/Platform.h"
#include "app/TQtDialogs.h"
#include "app/Translations.h"
#include "app/UZirvel.h"
#include "formula/DecimalSeparator.h"
#include "plot/FontTable.h"
#include "resources/ResourceNames.h"

#include <QApplication>
#include <QIcon>
#include <QScreen>

#include <cstdio>
#include <random>

namespace {

// Without a display Qt would abort with a message about platform plugins; say what to do instead.
bool HasDisplay()
{
    // One non-empty variable is enough. QT_QPA_PLATFORM counts because it can select a platform
    // that needs no display.
    return !qEnvironmentVariableIsEmpty("DISPLAY")
           || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
           || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

}  // namespace

int main(int argc, char** argv)
{
    // Has to come before QApplication is constructed, as that is where Qt would abort.
    if (!HasDisplay()) {
        std::fprintf(
            stderr,
            "zirvel: no graphical display found (DISPLAY and WAYLAND_DISPLAY are not set).\n"
            "Start Zirvel from a desktop session, or on a machine without one run it under\n"
            "a virtual display:  xvfb-run -a -s \"-screen 0 1280x1024x24\" %s\n",
            argc > 0 ? argv[0] : "zirvel");
        return 1;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zirvel"));
    // No display name: the window system would append it to the window's caption.
    QApplication::setApplicationVersion(platform::ProgramVersion());
    QApplication::setDesktopFileName(QStringLiteral("zirvel"));
    QApplication::setWindowIcon(QIcon(resources::IconPath(QStringLiteral("zirvel"))));
    plot::InstallFontSubstitutes();
    LoadRussianTranslation(application);
    formula::SetDecimalSeparator(platform::SystemDecimalSeparator());

    // Declared before the form that is given them, so dialogs and random are destroyed after it.
    TQtDialogs dialogs;
    std::mt19937 random(std::random_device{}());
    TfmZirvel fmZirvel(dialogs, random);
    // The form needs the dialogs to be built, so the dialogs learn their owner only afterwards.
    dialogs.SetOwner(&fmZirvel);
    if (const QScreen* screen = QApplication::primaryScreen())
        fmZirvel.move(screen->availableGeometry().center() - fmZirvel.rect().center());
    fmZirvel.show();
    return QApplication::exec();
}
