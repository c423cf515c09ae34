#include "cli/CalcVerb.h"

#include "formula/Errors.h"
#include "formula/FormulaText.h"
#include "formula/NumberFormat.h"
#include "measure/Calculation.h"
#include "measure/MeasureTask.h"
#include "plot/FontTable.h"
#include "plot/LinePlot.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <istream>
#include <ostream>

namespace cli {

const std::vector<std::string> CalcOptions{"--sep", "--p", "--codes", "--unit"};

namespace {

std::vector<std::string> SplitCells(const std::string& line)
{
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line.find_first_of(";\t", start);
        cells.emplace_back(formula::Trimmed(std::string_view(line).substr(start, end - start)));
        if (end == std::string::npos)
            return cells;
        start = end + 1;
    }
}

int LevelOption(const TCliArgs& args)
{
    const std::string level = args.Option("--p").value_or("1");
    if (level != "0" && level != "1" && level != "2")
        throw EUsage("--p takes 0, 1 or 2 (0,90; 0,95; 0,99), not \"" + level + "\"");
    return level[0] - '0';
}

// The calculation button on the table, as the window runs it: the lines or the message.
int Calculate(const measure::TCalcInput& input, std::ostream& out, std::ostream& err)
{
    if (const std::string message = measure::CheckDataTable(input.Columns); !message.empty()) {
        err << message << '\n';
        return 1;
    }
    formula::TMathParser engine;
    std::vector<measure::TMeasureStat> stats;
    try {
        for (const std::string& line : measure::CalcFormyl(input, engine, stats))
            out << line << '\n';
    } catch (const formula::Exception& e) {
        err << e.what() << '\n';
        return 1;
    }
    return 0;
}

// The straight-line task as the calculate button runs it: the x and y cells read as numbers
// row by row, then the plot on a picture of the window's size, which writes the three lines.
int CalculateLine(const measure::TCalcInput& input, std::ostream& out, std::ostream& err)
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
        return 1;
    } catch (const measure::ELineFit& e) {
        err << e.what() << '\n';
        return 1;
    }
    for (const std::string& text : result.Lines)
        out << text << '\n';
    return 0;
}

std::vector<std::vector<std::string>> ReadTableFile(const std::string& path, std::istream& in,
                                                    int count)
{
    if (path == "-")
        return ReadDataTable(in, count);
    std::ifstream file(path);
    if (!file)
        throw std::runtime_error("Не удалось открыть файл " + path + ": " + std::strerror(errno));
    return ReadDataTable(file, count);
}

}  // namespace

std::vector<std::vector<std::string>> ReadDataTable(std::istream& in, int count)
{
    std::vector<std::vector<std::string>> columns(static_cast<std::size_t>(count));
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (number == 1 && line.starts_with("\xEF\xBB\xBF"))
            line.erase(0, 3);
        if (formula::Trimmed(line).empty())
            continue;
        std::vector<std::string> cells = SplitCells(line);
        for (std::size_t extra = std::size_t(count); extra < cells.size(); ++extra)
            if (!cells[extra].empty())
                throw std::runtime_error("Строка " + std::to_string(number)
                                         + ": значений больше, чем переменных ("
                                         + std::to_string(count) + ")");
        cells.resize(std::size_t(count));
        for (std::size_t col = 0; col < cells.size(); ++col)
            columns[col].push_back(std::move(cells[col]));
    }
    return columns;
}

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
        } catch (const std::runtime_error& e) {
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
    if (task == measure::TaskLeastSquares)
        return CalculateLine(input, out, err);
    return Calculate(input, out, err);
}

}  // namespace cli
