#include "cli/CalcVerb.h"

#include "cli/DataFile.h"
#include "cli/ExportFiles.h"

#include "formula/Errors.h"
#include "formula/FormulaText.h"
#include "formula/NumberFormat.h"
#include "measure/Calculation.h"
#include "measure/DataTable.h"
#include "measure/MeasureTask.h"
#include "plot/FontTable.h"
#include "plot/LinePlot.h"
#include "resources/ResourceNames.h"

#include <istream>
#include <optional>
#include <ostream>

namespace cli {

const std::vector<std::string> CalcOptions{"--sep", "--p", "--codes", "--unit", "--report"};

namespace {

int LevelOption(const TCliArgs& args)
{
    const std::string level = args.Option("--p").value_or("1");
    if (level != "0" && level != "1" && level != "2")
        throw EUsage("--p takes 0, 1 or 2 (0,90; 0,95; 0,99), not \"" + level + "\"");
    return level[0] - '0';
}

// What the calculate button leaves: the result lines and, for the straight line, its plot.
struct TCalcOutcome
{
    std::vector<std::string> Lines;
    QImage Plot;
};

// The calculation button on the table, as the window runs it: the lines, or the message on err.
std::optional<TCalcOutcome> Calculate(const measure::TCalcInput& input, std::ostream& err)
{
    if (const std::string message = measure::CheckDataTable(input.Columns); !message.empty()) {
        err << message << '\n';
        return std::nullopt;
    }
    formula::TMathParser engine;
    std::vector<measure::TMeasureStat> stats;
    try {
        return TCalcOutcome{measure::CalcFormyl(input, engine, stats), {}};
    } catch (const formula::Exception& e) {
        err << e.what() << '\n';
        return std::nullopt;
    }
}

// The straight-line task as the calculate button runs it: the x and y cells read as numbers
// row by row, then the plot on a picture of the window's size, which writes the three lines.
std::optional<TCalcOutcome> CalculateLine(const measure::TCalcInput& input, std::ostream& err)
{
    const QSize pictureSize(342, 460);
    plot::TLinePlotInput line;
    line.LevelText = input.Result.LevelText;
    line.StudentText = input.Result.StudentText;
    const plot::TFontRec labelFont = plot::DefaultLabelFont();
    plot::TPlotCanvas canvas;
    plot::TLinePlot result;
    try {
        const auto& xCells = input.Columns.at(0);
        const auto& yCells = input.Columns.at(1);
        for (std::size_t row = 0; row < xCells.size(); ++row) {
            line.X.push_back(formula::StrToDouble(xCells[row]));
            line.Y.push_back(formula::StrToDouble(yCells[row]));
        }
        plot::PaintLinePlot(line, labelFont, pictureSize, canvas, result);
    } catch (const formula::Exception& e) {
        err << e.what() << '\n';
        return std::nullopt;
    } catch (const measure::ELineFit& e) {
        err << e.what() << '\n';
        return std::nullopt;
    }
    return TCalcOutcome{result.Lines, canvas.Image};
}

// The report the window's report button writes after this calculation: the task's title, the
// table as the window shows it (header row, numbered rows) and the result lines.
report::TReport CalcReport(const measure::TTaskSetup& setup, const measure::TCalcInput& input,
                           const std::vector<std::string>& lines)
{
    report::TReport result;
    result.Title = QString::fromStdString(setup.Title);
    QStringList header{QString::fromUtf8(measure::NumberHeader)};
    for (int i = 0; i < int(input.Columns.size()); ++i)
        header << QString::fromStdString(
            measure::HeaderText(formula::ListItem(input.Names, i), setup.Units, i));
    result.Rows.push_back(header);
    const std::size_t rows = input.Columns.empty() ? 0 : input.Columns.front().size();
    for (std::size_t row = 0; row < rows; ++row) {
        QStringList cells{QString::number(row + 1)};
        for (const auto& column : input.Columns)
            cells << QString::fromStdString(column[row]);
        result.Rows.push_back(cells);
    }
    for (const std::string& line : lines)
        result.MemoLines << QString::fromStdString(line);
    return result;
}

// The task's explanatory picture, as the window shows it beside the table.
QImage TaskPicture(const std::string& name)
{
    const QString path = resources::PicturePath(QString::fromStdString(name));
    return path.isEmpty() ? QImage() : QImage(path, "PNG");
}

}  // namespace

int RunCalc(const TCliArgs& args, std::istream& in, std::ostream& out, std::ostream& err)
{
    if (args.Positional.empty() || args.Positional.size() > 2)
        throw EUsage("calc needs a formula and at most one data file");
    const std::string& formulaText = args.Positional[0];
    const int level = LevelOption(args);
    const int task = measure::TaskOfFormula(formulaText);
    if (task > measure::TaskFormula) {
        // The window takes no formula of the user's own with other characters.
        std::string rejected;
        if (!formula::ValidFormula(formulaText, rejected)) {
            err << "Недопустимыe символы  " << rejected << '\n';
            return 1;
        }
    }
    const measure::TTaskSetup setup = measure::SetUpTask(formulaText, task);

    measure::TCalcInput input;
    input.Formula = formulaText;
    input.Names = setup.Names;
    input.Codes = args.Option("--codes").value_or(setup.Codes);
    input.Task = task;
    input.Level = level;
    // A formula without variables reads no table: the calculation asks for a variable.
    if (const int count = formula::ListCount(input.Names); count > 0) {
        try {
            const std::string path = args.Positional.size() > 1 ? args.Positional[1] : "-";
            input.Columns = ReadTableFile(path, in, count);
        } catch (const EDataFile& e) {
            err << e.what() << '\n';
            return 1;
        }
        if (input.Columns.front().empty()) {
            err << "В таблице нет ни одного измерения\n";
            return 1;
        }
    }
    const int rows = input.Columns.empty() ? 0 : int(input.Columns.front().size());
    input.Result = {args.Option("--unit").value_or(setup.Unit), rows,
                    std::string(measure::ConfidenceLevelTexts[std::size_t(level)]),
                    measure::StudentText(rows, level)};
    // The straight-line task draws its line with the plot; its lines come with the plot.
    std::optional<TCalcOutcome> outcome =
        task == measure::TaskLeastSquares ? CalculateLine(input, err) : Calculate(input, err);
    if (!outcome)
        return 1;
    int status = 0;
    if (const std::optional<std::string> path = args.Option("--report")) {
        const bool line = task == measure::TaskLeastSquares;
        const QImage picture = line ? outcome->Plot : TaskPicture(setup.Picture);
        const QString pictureName = QString::fromStdString(line ? "MNK" : setup.Picture);
        const std::optional<std::string> saved = SaveReportFile(
            CalcReport(setup, input, outcome->Lines), picture, pictureName, *path, err);
        if (saved)
            outcome->Lines.push_back(*saved);
        else
            status = 1;
    }
    for (const std::string& text : outcome->Lines)
        out << text << '\n';
    return status;
}

}  // namespace cli
