#include "cli/PlotVerb.h"

#include "cli/ExportFiles.h"

#include "formula/Errors.h"
#include "formula/NumberFormat.h"
#include "plot/FontTable.h"
#include "plot/FuncPlot.h"

#include <algorithm>
#include <optional>
#include <ostream>

namespace cli {

const std::vector<std::string> PlotOptions{"--sep",    "--k",     "--m",      "--xmin",
                                           "--xmax",   "--size",  "--grid",   "--label",
                                           "--points", "--width", "--height", "-o"};
const std::vector<std::string> PlotFlags{"--frame"};

namespace {

// The caption of the label before the function box, whose text starts every plot title.
const QString FuncLabelCaption = QStringLiteral("График функции  y =  ");

// The defaults and ranges of the plot controls.
struct TIntRange
{
    const char* Name;
    int Default, Min, Max;
};
struct TRealRange
{
    const char* Name;
    double Default, Min, Max;
    const char* Shown;  // the range as the usage error names it
};

constexpr TIntRange KRange{"--k", 3, 0, 20};
constexpr TIntRange MRange{"--m", 2, 0, 20};
constexpr TIntRange GridRange{"--grid", 20, 10, 100};
constexpr TIntRange LabelRange{"--label", 5, 1, 100};
constexpr TIntRange PointsRange{"--points", 0, 0, 50};
constexpr TIntRange WidthRange{"--width", 342, 1, 8192};
constexpr TIntRange HeightRange{"--height", 460, 1, 8192};
constexpr TRealRange XMinRange{"--xmin", -10, -1e6, 1e6, "-1000000 to 1000000"};
constexpr TRealRange XMaxRange{"--xmax", 10, -1e6, 1e6, "-1000000 to 1000000"};
constexpr TRealRange SizeRange{"--size", 1.1, 0.5, 1.5, "0,5 to 1,5"};

int IntOption(const TCliArgs& args, const TIntRange& range)
{
    const std::optional<std::string> text = args.Option(range.Name);
    if (!text)
        return range.Default;
    int value = 0;
    if (!formula::ReadInteger(*text, value) || value < range.Min || value > range.Max)
        throw EUsage(std::string(range.Name) + " takes a whole number from "
                     + std::to_string(range.Min) + " to " + std::to_string(range.Max) + ", not \""
                     + *text + "\"");
    return value;
}

// Either separator is taken, whatever --sep says, as a script may not know the locale.
double RealOption(const TCliArgs& args, const TRealRange& range)
{
    const std::optional<std::string> text = args.Option(range.Name);
    if (!text)
        return range.Default;
    std::string pointed = *text;
    std::replace(pointed.begin(), pointed.end(), ',', '.');
    double value = 0;
    if (formula::ReadDouble(pointed, '.', value) != formula::ekNone || value < range.Min
        || value > range.Max)
        throw EUsage(std::string(range.Name) + " takes a number from " + range.Shown + ", not \""
                     + *text + "\"");
    return value;
}

std::string FrameLine(const plot::TGridRec& g)
{
    return "frame: CellSize=" + std::to_string(g.CellSize) + " LabelEvery="
           + std::to_string(g.LabelEvery) + " XPerCell=" + formula::FormatGeneral(g.XPerCell)
           + " YPerCell=" + formula::FormatGeneral(g.YPerCell) + " XFirstCell="
           + std::to_string(g.XFirstCell) + " YFirstCell=" + std::to_string(g.YFirstCell);
}

}  // namespace

int RunPlot(const TCliArgs& args, std::ostream& out, std::ostream& err)
{
    if (args.Positional.size() != 1)
        throw EUsage("plot needs exactly one formula");
    plot::TFuncSettings settings;
    settings.Formula = args.Positional[0];
    const int k = IntOption(args, KRange);
    const int m = IntOption(args, MRange);
    settings.K = k;
    settings.M = m;
    settings.XMin = RealOption(args, XMinRange);
    settings.XMax = RealOption(args, XMaxRange);
    settings.Size = RealOption(args, SizeRange);
    settings.CellSize = IntOption(args, GridRange);
    settings.LabelEvery = IntOption(args, LabelRange);
    settings.PointStep = IntOption(args, PointsRange);
    const QSize size(IntOption(args, WidthRange), IntOption(args, HeightRange));
    // The picture's format comes from the name; a name the program cannot write is a usage error.
    const std::optional<std::string> picturePath = args.Option("-o");
    const report::TPictureFormat* format = nullptr;
    if (picturePath) {
        format = report::PictureFormatOfName(QString::fromStdString(*picturePath));
        if (!format)
            throw EUsage("-o takes a file name ending in .png, .gif, .jpg or .bmp, not \""
                         + *picturePath + "\"");
    }
    const QString title =
        plot::FuncTitle(FuncLabelCaption, QString::fromStdString(settings.Formula), k, m);

    formula::TMathParser parser;
    plot::TPlotCanvas canvas;
    plot::TFuncPlot result;
    std::optional<std::string> failure;
    try {
        plot::PaintFunc(parser, settings, title, plot::DefaultLabelFont(), size, canvas, result);
    } catch (const formula::Exception& e) {
        failure = e.what();
    } catch (const plot::EPlotError& e) {
        failure = e.what();
    }
    for (const QString& line : result.Memo)
        out << line.toStdString() << '\n';
    if (failure) {
        err << *failure << '\n';
        return 1;
    }
    if (args.Flag("--frame"))
        out << FrameLine(result.Grid) << '\n';
    if (picturePath) {
        const std::optional<std::string> saved =
            SavePictureFile(*format, canvas.Image, *picturePath, err);
        if (!saved)
            return 1;
        out << *saved << '\n';
    }
    return 0;
}

}  // namespace cli
