#include "measure/DataTable.h"

#include "formula/FormulaText.h"
#include "formula/NumberFormat.h"
#include "measure/InstrumentErrors.h"
#include "measure/MeasureTask.h"

#include <cmath>
#include <cstdint>

namespace measure {

namespace {

constexpr int DefaultBaseValue = 10;

// A whole number from first to last, both included; first when the range is empty.
std::int64_t Draw(std::int64_t first, std::int64_t last, std::mt19937& random)
{
    if (last <= first)
        return first;
    return std::uniform_int_distribution<std::int64_t>(first, last)(random);
}

std::string DemoCell(const TTableRequest& request, int column, int row, int base, double g,
                     std::mt19937& random)
{
    if (request.Task != TaskLeastSquares) {
        const std::int64_t k = Draw(0, 10 * std::int64_t(row) - 1, random);
        return formula::FormatGeneral(base - double(k) * g);
    }
    if (column == 0)
        return std::to_string(row - 1);
    // A negative base gives an empty range, so k = 0.
    const std::int64_t k = Draw(0, std::int64_t(base) * row - 1, random);
    // Counted in thousandths (every instrument error is a whole number of them), so the one
    // rounding is the final division and the cell reads "-7,2", not "-7,20000000000001".
    const std::int64_t thousandths = (std::int64_t(base) * 1000 - k * std::llround(g * 1000)) * row;
    return formula::FormatGeneral(double(thousandths) / 1000);
}

}  // namespace

std::string HeaderText(std::string_view name, std::string_view units, int index)
{
    std::string header = " " + std::string(name);
    if (!units.empty())
        header += ", " + formula::ListItem(units, index);
    return header;
}

int BaseValue(std::string_view item)
{
    int value = DefaultBaseValue;
    return formula::ReadInteger(item, value) ? value : DefaultBaseValue;
}

TTableLayout LayOutDataTable(const TTableRequest& request, std::mt19937& random)
{
    TTableLayout layout;
    const int count = formula::ListCount(request.Names);
    for (int column = 0; column < count; ++column) {
        layout.Headers.push_back(
            HeaderText(formula::ListItem(request.Names, column), request.Units, column));
        if (!request.Demo)
            continue;
        const double g = InstrumentError(formula::ListItem(request.Codes, column));
        const int base = BaseValue(formula::ListItem(request.Values, column));
        auto& cells = layout.Cells.emplace_back();
        for (int row = 1; row <= request.Measurements; ++row)
            cells.push_back(DemoCell(request, column, row, base, g, random));
    }
    return layout;
}

char32_t TypedCharacter(char32_t key, char separator)
{
    return key == U'.' || key == U',' ? char32_t(separator) : key;
}

}  // namespace measure
