#include "measure/Calculation.h"

#include "formula/CalcSetup.h"
#include "formula/Checked.h"
#include "formula/FormulaText.h"
#include "formula/NumberFormat.h"
#include "measure/InstrumentErrors.h"
#include "measure/MeasureTask.h"
#include "measure/StudentTable.h"

#include <cmath>

namespace measure {

namespace {

std::vector<double> ReadColumn(const std::vector<std::string>& cells)
{
    std::vector<double> values;
    values.reserve(cells.size());
    for (const std::string& cell : cells)
        values.push_back(formula::StrToDouble(cell));
    return values;
}

// The result record: the variables' shares joined as the root of their sum of squares.
TMeasureStat ResultRecord(const std::vector<TMeasureStat>& stats, double value)
{
    TMeasureStat result;
    for (const TMeasureStat& stat : stats)
        result.SumSqDev = formula::Checked(result.SumSqDev + stat.RelError * stat.RelError);
    result.RelError = std::sqrt(result.SumSqDev);
    result.Mean = value;
    result.AbsError = formula::Checked(result.RelError * std::fabs(value));
    return result;
}

}  // namespace

std::string CheckDataTable(const std::vector<std::vector<std::string>>& columns)
{
    if (columns.empty())
        return "Введите имя хотя бы одной переменной!";
    for (std::size_t column = 0; column < columns.size(); ++column) {
        for (std::size_t row = 0; row < columns[column].size(); ++row) {
            if (columns[column][row].empty())
                return "Ячейка: (" + std::to_string(column + 1) + "," + std::to_string(row + 1)
                       + ") не заполнена!";
        }
    }
    return {};
}

double CalcFormulaValue(formula::TMathParser& engine, const std::vector<TMeasureStat>& stats,
                        std::string_view formula, std::string_view names)
{
    formula::TVarList& variables = formula::StartCalculation(engine, formula);
    const int count = formula::ListCount(names);
    for (int i = 0; i < count && i < int(stats.size()); ++i)
        variables.AddValue(formula::ListItem(names, i), stats[std::size_t(i)].Mean);
    return engine.Calculate();
}

std::vector<std::string> CalcFormyl(const TCalcInput& input, formula::TMathParser& engine,
                                    std::vector<TMeasureStat>& stats)
{
    const int count = formula::ListCount(input.Names);
    stats.resize(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const std::vector<double> values = ReadColumn(input.Columns.at(std::size_t(i)));
        const double g = InstrumentError(formula::ListItem(input.Codes, i));
        stats[std::size_t(i)] = CalcMeasureStat(input.Formula, formula::ListItem(input.Names, i),
                                                input.Level, g, values);
    }
    const double value = CalcFormulaValue(engine, stats, input.Formula, input.Names);
    const TMeasureStat result = ResultRecord(stats, value);

    const std::string label = input.Task == TaskCylinder || input.Task == TaskBlock
                                  ? "p: = "
                                  : "f(" + input.Names + ") = ";
    return {"Расчетная формула: f(" + input.Names + ") = " + input.Formula,
            label + ResString(result, input.Result)};
}

std::string StudentText(int n, int level)
{
    return formula::FormatGeneral(StudentCoef(n, level));
}

}  // namespace measure
