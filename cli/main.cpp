// zirvel-cli: the program's calculations from the command line, for scripts and batch work.
#include "cli/CalcVerb.h"
#include "cli/CliArgs.h"
#include "cli/FormulaVerbs.h"
#include "cli/PlotVerb.h"
#include "formula/DecimalSeparator.h"
#include "plot/FontTable.h"

#include <QGuiApplication>
#include <QLocale>

#include <iostream>

namespace {

const char* const Usage =
    "Usage: zirvel-cli VERB [OPTIONS] ARGS\n"
    "  eval [--sep C] FORMULA [NAME=VALUE ...]   the formula's value\n"
    "  vars [--sep C] FORMULA                    the formula's variable letters\n"
    "  calc [--sep C] [--p 0|1|2] [--codes LIST] [--unit TEXT] [--report FILE] FORMULA\n"
    "       [FILE|-]\n"
    "      the result of the calculation button for the measurements in FILE (standard\n"
    "      input for - or no FILE): one measurement per line, the variables' values in\n"
    "      the order of `vars FORMULA`, separated by \";\" or tabs. --p chooses the\n"
    "      confidence level 0,90 / 0,95 (default) / 0,99; --codes replaces the instrument\n"
    "      codes (\"2;3\", 0 to 5); --unit the unit of the result; --report writes the\n"
    "      table and result as a report: HTML with its picture for a name ending in .html\n"
    "      or .htm, RTF otherwise.\n"
    "  plot [--sep C] [--k K] [--m M] [--xmin X] [--xmax X] [--size S] [--grid N]\n"
    "       [--label N] [--points N] [--width W] [--height H] [--frame] [-o FILE] FORMULA\n"
    "      the lines the plot writes under the picture for y = FORMULA of x with the\n"
    "      parameters k and m: title, bounds, break points. --k, --m 0 to 20 (3, 2);\n"
    "      --xmin, --xmax the x range (-10, 10); --size the field factor 0,5 to 1,5 (1,1);\n"
    "      --grid the cell in pixels 10 to 100 (20); --label every how many lines a number\n"
    "      (1 to 100, 5); --points every how many pixel columns a point mark (0 to 50, 0 =\n"
    "      none); --width, --height the picture 1 to 8192 (342 x 460); --frame adds the\n"
    "      frame's scales as a last line; -o writes the picture as PNG, GIF, JPEG or BMP\n"
    "      by the name's extension (.png .gif .jpg .bmp).\n"
    "Options come before the arguments. --sep C sets the decimal separator (\",\" or \".\")\n"
    "for every number written and read; the default is the locale's. Numeric option\n"
    "values take either separator.\n"
    "Exit status: 0 success, 1 the calculation failed, 2 usage error.\n";

char LocaleSeparator()
{
    return QLocale::system().decimalPoint() == QLatin1String(".") ? '.' : ',';
}

int Run(const std::vector<std::string>& args)
{
    const std::string verb = args.empty() ? std::string() : args[0];
    if (verb == "--help" || verb == "-h" || verb == "help") {
        std::cout << Usage;
        return 0;
    }
    const cli::TCliArgs parsed = verb == "calc" ? cli::ParseArgs(args, cli::CalcOptions)
                                 : verb == "plot"
                                     ? cli::ParseArgs(args, cli::PlotOptions, cli::PlotFlags)
                                     : cli::ParseArgs(args, {"--sep"});
    formula::SetDecimalSeparator(cli::SeparatorOption(parsed, LocaleSeparator()));
    if (verb == "eval")
        return cli::RunEval(parsed, std::cout, std::cerr);
    if (verb == "vars")
        return cli::RunVars(parsed, std::cout);
    if (verb == "calc")
        return cli::RunCalc(parsed, std::cin, std::cout, std::cerr);
    if (verb == "plot")
        return cli::RunPlot(parsed, std::cout, std::cerr);
    throw cli::EUsage("unknown command \"" + verb + "\"");
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Pictures and their texts are drawn without a display. Qt's own notes about the session
    // (no runtime folder, say) are no business of the command's output.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);
    plot::InstallFontSubstitutes();
    try {
        return Run(args);
    } catch (const cli::EUsage& e) {
        std::cerr << "zirvel-cli: " << e.what() << "\n\n" << Usage;
        return 2;
    }
}
