#pragma once

// What the picture benchmarks share: Qt started without a display as zirvel-cli starts it, the
// program's fonts and separator, the names of picture sizes and the benchmark run itself.
#include "formula/DecimalSeparator.h"
#include "plot/FontTable.h"

#include <QGuiApplication>
#include <QSize>
#include <benchmark/benchmark.h>

#include <string>

class TOffscreenQt
{
public:
    explicit TOffscreenQt(char** argv) : FApplication(Offscreen(FArgc), argv)
    {
        plot::InstallFontSubstitutes();
        formula::SetDecimalSeparator(',');
    }

private:
    // Set before the application starts: no display, and none of Qt's notes in the results.
    static int& Offscreen(int& argc)
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        return argc;
    }

    int FArgc = 1;
    QGuiApplication FApplication;
};

inline std::string SizeName(QSize size)
{
    return std::to_string(size.width()) + "x" + std::to_string(size.height());
}

inline int RunBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
