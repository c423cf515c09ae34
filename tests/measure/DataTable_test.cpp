#include "measure/DataTable.h"

#include "formula/DecimalSeparator.h"
#include "formula/NumberFormat.h"
#include "measure/InstrumentErrors.h"
#include "measure/MeasureTask.h"
#include "tests/SeparatorScope.h"

#include <gtest/gtest.h>

#include <set>

using namespace measure;

namespace {

double Number(const std::string& text)
{
    return formula::StrToDouble(text);
}

TTableLayout Demo(const char* names, const char* codes, const char* values, int task, int rows,
                  unsigned seed = 1)
{
    std::mt19937 random(seed);
    return LayOutDataTable({names, "", codes, values, true, task, rows}, random);
}

}  // namespace

TEST(DataTable, HeadersCarryTheUnitWhenThereIsOne)
{
    std::mt19937 random(1);
    const TTableLayout withUnits =
        LayOutDataTable({"m; h; d; w", "г;мм;мм;мм", "", "", false, 2, 20}, random);
    EXPECT_EQ(withUnits.Headers, (std::vector<std::string>{" m, г", " h, мм", " d, мм", " w, мм"}));
    EXPECT_TRUE(withUnits.Cells.empty());  // no demonstration data: the cells stay as typed

    // One unit for three variables: the last item repeats.
    const TTableLayout oneUnit = LayOutDataTable({"a; b; c", "мм", "", "", false, 5, 2}, random);
    EXPECT_EQ(oneUnit.Headers, (std::vector<std::string>{" a, мм", " b, мм", " c, мм"}));
    const TTableLayout noUnit = LayOutDataTable({"a; b", "", "", "", false, 5, 2}, random);
    EXPECT_EQ(noUnit.Headers, (std::vector<std::string>{" a", " b"}));
}

TEST(DataTable, DemonstrationValuesSpreadWithTheRow)
{
    const TSeparatorScope comma(',');
    // Base 30, code 2 (g = 0.05): row r holds 30 − k·0.05 with k in 0 … 10·r − 1.
    const TTableLayout layout = Demo("p", "2", "30", TaskDirect, 20);
    ASSERT_EQ(layout.Cells.size(), 1u);
    ASSERT_EQ(layout.Cells[0].size(), 20u);
    std::set<std::string> distinct;
    for (int row = 1; row <= 20; ++row) {
        const std::string& cell = layout.Cells[0][std::size_t(row - 1)];
        const double k = (30 - Number(cell)) / 0.05;
        EXPECT_NEAR(k, std::round(k), 1e-9) << cell;
        EXPECT_GE(k, 0) << "row " << row;
        EXPECT_LE(k, 10 * row - 1) << "row " << row;
        // Written in 15 digits, so 29.65 reads "29,65", not its binary neighbour.
        EXPECT_EQ(cell, formula::FormatGeneral(30 - std::round(k) * 0.05));
        distinct.insert(cell);
    }
    EXPECT_GT(distinct.size(), 5u);
}

TEST(DataTable, StraightLineCountsXAndScalesY)
{
    const TTableLayout layout = Demo("x; y", "2;3;2", "0; 2", TaskLeastSquares, 20, 7);
    ASSERT_EQ(layout.Cells.size(), 2u);
    for (int row = 1; row <= 20; ++row) {
        EXPECT_EQ(layout.Cells[0][std::size_t(row - 1)], std::to_string(row - 1));
        const double y = Number(layout.Cells[1][std::size_t(row - 1)]);
        EXPECT_GE(y, (2 - (2 * row - 1) * 0.1) * row - 1e-9) << "row " << row;
        EXPECT_LE(y, 2.0 * row) << "row " << row;
    }
    // Each y is (2 − k·0.1)·r written as its decimal, without binary noise.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        const TTableLayout drawn = Demo("x; y", "2;3;2", "0; 2", TaskLeastSquares, 20, seed);
        for (const std::string& cell : drawn.Cells[1])
            EXPECT_LE(cell.size(), 6u) << cell;
    }
    // A negative base leaves no range to draw from: k = 0, so y = B·r.
    const TTableLayout negative = Demo("x; y", "2;3", "0; -4", TaskLeastSquares, 3);
    EXPECT_EQ(negative.Cells[1], (std::vector<std::string>{"-4", "-8", "-12"}));
}

TEST(DataTable, SameSeedSameDataAndEveryDrawIsNew)
{
    EXPECT_EQ(Demo("a; b", "2;3", "30;35", 5, 20, 3).Cells,
              Demo("a; b", "2;3", "30;35", 5, 20, 3).Cells);
    std::mt19937 random(3);
    const TTableRequest request{"a; b", "", "2;3", "30;35", true, 5, 20};
    EXPECT_NE(LayOutDataTable(request, random).Cells, LayOutDataTable(request, random).Cells);
}

TEST(DataTable, CodesAndBaseValuesThatAreNotWholeNumbers)
{
    EXPECT_EQ(InstrumentError("0"), 0.005);
    EXPECT_EQ(InstrumentError("5"), 1);
    for (const char* code : {"x", "2,5", "", "6", "-1", "99999999999"})
        EXPECT_EQ(InstrumentError(code), 0.05) << code;
    EXPECT_EQ(BaseValue("35"), 35);
    EXPECT_EQ(BaseValue("-4"), -4);
    for (const char* base : {"2,5", "x", "", "1e3"})
        EXPECT_EQ(BaseValue(base), 10) << base;
    // A base that is not a number counts as 10, so every cell lies at or below 10.
    const TTableLayout layout = Demo("p", "2", "abc", TaskDirect, 5);
    for (const std::string& cell : layout.Cells[0])
        EXPECT_LE(Number(cell), 10);
}

TEST(DataTable, TypedPointOrCommaBecomesTheSeparator)
{
    EXPECT_EQ(TypedCharacter(U'.', ','), U',');
    EXPECT_EQ(TypedCharacter(U',', '.'), U'.');
    EXPECT_EQ(TypedCharacter(U'.', '.'), U'.');
    // Letters stay what they are, so a conversion error names them later.
    for (const char32_t key : {U'q', U'Q', U'я', U'Я', U'5', U'-', U'E'})
        EXPECT_EQ(TypedCharacter(key, ','), key);
}
