#include "cli/CalcVerb.h"

#include "cli/DataFile.h"
#include "cli/ExportFiles.h"
#include "cli/FormulaVerbs.h"

#include "formula/Errors.h"
#include "formula/FormulaText.h"
#include "formula/NumberFormat.h"
#include "measure/Calculation.h"
#include "measure/DataTable.h"
#include "measure/LineFit.h"
#include "measure/MeasureTask.h"
#include "plot/FontTable.h"
#include "plot/LinePlot.h"
#include "plot/PlotControls.h"
#include "plot/PlotScene.h"
#include "resources/ResourceNames.h"

#include <QPainter>

#include <istream>
#include <optional>
#include <ostream>

namespace cli {

const std::vector<std::string> CalcOptions{"--sep", "--p", "--codes", "--unit", "--report"};

namespace {

int LevelOption(const TCliArgs& args)
{
    const std::string level = args.Option("--p").value_or(std::to_string(measure::DefaultLevel));
    if (level != "0" && level != "1" && level != "2")
        throw EUsage("--p takes 0, 1 or 2 (0,90; 0,95; 0,99), not \"" + level + "\"");
    return level[0] - '0';
}

// The task's explanatory picture, as the window shows it beside the table.
QImage TaskPicture(const std::string& name)
{
    const QString path = resources::PicturePath(QString::fromStdString(name));
    return path.isEmpty() ? QImage() : QImage(path, "PNG");
}

// The task as choosing its formula in the window sets it up, and the table read for it.
struct TCalcTask
{
    measure::TTaskSetup Setup;
    measure::TCalcInput Input;
};

// What the calculate button leaves: the result lines and, for the straight line, its plot.
struct TCalcOutcome
{
    std::vector<std::string> Lines;
    QImage Plot;
    plot::TPlotScene PlotScene;  // the plot again, for the formats that repaint it
};

TCalcTask ReadCalcTask(const TCliArgs& args, std::istream& in)
{
    const std::string& formulaText = args.Positional[0];
    const int level = LevelOption(args);
    const int task = measure::TaskOfFormula(formulaText);
    // The window takes no formula of the user's own with other characters.
    if (task > measure::TaskFormula)
        if (const std::string message = formula::RejectedCharsMessage(formulaText);
            !message.empty())
            throw formula::EUserError(message);
    TCalcTask result{measure::SetUpTask(formulaText, task), {}};
    measure::TCalcInput& input = result.Input;
    input.Formula = formulaText;
    input.Names = result.Setup.Names;
    input.Codes = args.Option("--codes").value_or(result.Setup.Codes);
    input.Task = task;
    input.Level = level;
    // A formula without variables reads no table: the calculation asks for a variable.
    if (const int count = formula::ListCount(input.Names); count > 0) {
        const std::string path = args.Positional.size() > 1 ? args.Positional[1] : "-";
        input.Columns = ReadTableFile(path, in, count);
        if (input.Columns.front().empty())
            throw formula::EUserError("В таблице нет ни одного измерения");
    }
    const int rows = input.Columns.empty() ? 0 : int(input.Columns.front().size());
    input.Result = {args.Option("--unit").value_or(result.Setup.Unit), rows,
                    std::string(measure::ConfidenceLevelTexts[std::size_t(level)]),
                    measure::StudentText(rows, level)};
    return result;
}

// The calculate button on the table, as the window runs it. The straight-line task draws its
// line with the plot on a picture of the window's size, and its lines come with the plot.
TCalcOutcome CalculateTask(const measure::TCalcInput& input)
{
    if (const std::string message = measure::CheckDataTable(input.Columns); !message.empty())
        throw formula::EUserError(message);
    if (input.Task != measure::TaskLeastSquares) {
        formula::TMathParser engine;
        std::vector<measure::TMeasureStat> stats;
        return {measure::CalcFormyl(input, engine, stats), {}, {}};
    }
    measure::TLinePoints points = measure::ReadLinePoints(input.Columns);
    plot::TLinePlotInput line;
    line.X = std::move(points.X);
    line.Y = std::move(points.Y);
    line.Level = input.Level;
    line.LevelText = input.Result.LevelText;
    plot::TPlotCanvas canvas;
    plot::TLinePlot result;
    plot::PaintLinePlot(line, plot::DefaultLabelFont(), plot::PictureSize, {}, canvas, result);
    std::vector<std::string> lines;
    for (const QString& text : result.Lines)
        lines.push_back(text.toStdString());
    return {lines, canvas.Image, std::move(canvas.Scene)};
}

// The report the window's report button writes after this calculation, with its picture: the
// task's picture, or the plot of the straight line. The confirmation line, or nothing after the
// message went to err.
std::optional<std::string> WriteCalcReport(const TCalcTask& task, const TCalcOutcome& outcome,
                                           const std::string& path, std::ostream& err)
{
    const bool line = task.Input.Task == measure::TaskLeastSquares;
    const QImage picture = line ? outcome.Plot : TaskPicture(task.Setup.Picture);
    const QString pictureName = QString::fromStdString(line ? "MNK" : task.Setup.Picture);
    QStringList lines;
    for (const std::string& text : outcome.Lines)
        lines << QString::fromStdString(text);
    // An SVG or PDF name asks for the report's picture in that format: the line's plot painted
    // anew, a task's picture embedded at its full size.
    if (const report::TVectorFormat* vector =
            report::VectorFormatOfName(QString::fromStdString(path))) {
        const plot::TPlotScene& scene = outcome.PlotScene;
        const report::TPicturePainting painting =
            line ? report::TPicturePainting{scene.Size,
                                            [&](QPainter& p) { plot::PaintScene(scene, p); },
                                            QString::fromStdString(task.Setup.Title)}
                 : report::BitmapPainting(picture, QString::fromStdString(task.Setup.Title));
        return SaveVectorPictureFile(*vector, painting, path, err);
    }
    const report::TReport report = report::CalcReport(task.Setup.Title, task.Input.Names,
                                                      task.Setup.Units, task.Input.Columns, lines);
    return SaveReportFile(report, picture, pictureName, path, err);
}

}  // namespace

int RunCalc(const TCliArgs& args, std::istream& in, std::ostream& out, std::ostream& err)
{
    if (args.Positional.empty() || args.Positional.size() > 2)
        throw EUsage("calc needs a formula and at most one data file");
    std::vector<std::string> lines;
    int status = 0;
    NoteUnaryMinus(args.Positional[0], err);
    try {
        const TCalcTask task = ReadCalcTask(args, in);
        const TCalcOutcome outcome = CalculateTask(task.Input);
        lines = outcome.Lines;
        if (const std::optional<std::string> path = args.Option("--report")) {
            if (const std::optional<std::string> saved = WriteCalcReport(task, outcome, *path, err))
                lines.push_back(*saved);
            else
                status = 1;
        }
    } catch (const formula::EUserError& e) {
        err << e.what() << '\n';
        return 1;
    }
    for (const std::string& text : lines)
        out << text << '\n';
    return status;
}

}  // namespace cli
