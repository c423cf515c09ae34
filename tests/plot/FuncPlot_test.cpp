#include "plot/FuncPlot.h"

#include "formula/Errors.h"
#include "plot/PlotCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace plot;

namespace {

const QRgb Blue = qRgb(0, 0, 255);
const QRgb Red = qRgb(255, 0, 0);
const QRgb Black = qRgb(0, 0, 0);
const QRgb White = qRgb(255, 255, 255);
const QString Title = QStringLiteral("График функции  y = f");
const QString Bounds = QStringLiteral("ГРАНИЦЫ MinX: = -10  MaxX: = 10");
const QSize Picture(342, 460);

// The function plot on the design-size picture, with the window's defaults unless changed.
struct FuncPlotTest : ::testing::Test
{
    formula::TMathParser Parser;
    TFuncSettings Settings;
    TFontRec LabelFont{QStringLiteral("Arial Black"), qRgb(0, 128, 0), DefaultCharset, 8, 0};
    TPlotCanvas Canvas;
    TFuncPlot Plot;
    TGridRec Shown;  // the frame shown before the plot

    void Paint(const std::string& formula, QSize size = Picture)
    {
        Settings.Formula = formula;
        PaintFunc(Parser, Settings, Title, LabelFont, size, Shown, Canvas, Plot);
    }

    QRgb Pixel(QPoint p) const { return Canvas.Image.pixel(p); }

    // The pixel of the graph at column col, for the function as the test computes it.
    QPoint GraphPoint(int col, const std::function<double(double)>& f) const
    {
        const double x = PixelToWorldX(col, Plot.Grid);
        return WorldToPixel(Canvas.Image.height(), Plot.Grid, x, f(x));
    }

    bool ColumnHas(int col, QRgb colour, int fromRow, int toRow) const
    {
        for (int row = std::max(fromRow, 0); row <= std::min(toRow, Canvas.Image.height() - 1);
             ++row)
            if (Canvas.Image.pixel(col, row) == colour)
                return true;
        return false;
    }

    bool ColumnHas(int col, QRgb colour) const
    {
        return ColumnHas(col, colour, 0, Canvas.Image.height() - 1);
    }
};

void ExpectFrame(const TGridRec& g, double xPerCell, double yPerCell, int xFirst, int yFirst)
{
    EXPECT_EQ(g.CellSize, 20);
    EXPECT_EQ(g.LabelEvery, 5);
    EXPECT_DOUBLE_EQ(g.XPerCell, xPerCell);
    EXPECT_DOUBLE_EQ(g.YPerCell, yPerCell);
    EXPECT_EQ(g.XFirstCell, xFirst);
    EXPECT_EQ(g.YFirstCell, yFirst);
    EXPECT_EQ(g.XCaption, " X, rad ");
    EXPECT_EQ(g.YCaption, " Y ");
}

}  // namespace

TEST(FuncSampling, EvaluationFailuresAreValuesNotErrors)
{
    formula::TMathParser parser;
    EXPECT_TRUE(FuncDefined(parser, "x^k+m", 2, 3, 1));
    EXPECT_DOUBLE_EQ(FuncValue(parser, "x^k+m", 2, 3, 1), 9);
    // pi and e are the 15-digit values; a later variable cannot change them.
    EXPECT_DOUBLE_EQ(FuncValue(parser, "pi+e", 0, 0, 0), 3.14159265358979 + 2.71828182845905);
    // Every kind of failure: a fault, an unknown variable, a text the parser rejects.
    for (const char* f : {"1/x", "x+z", "x+", "f(x)"}) {
        EXPECT_FALSE(FuncDefined(parser, f, 0, 3, 2)) << f;
        EXPECT_DOUBLE_EQ(FuncValue(parser, f, 0, 3, 2), 0.01) << f;
    }
}

TEST(FuncSampling, EndSearchesStepByOneFromEachEnd)
{
    formula::TMathParser parser;
    // ln(x) from -10.5: -10.5, -9.5, ... 0.5 is the first defined.
    EXPECT_DOUBLE_EQ(FirstDefinedX(parser, "ln(x)", -10.5, 10, 3, 2), 0.5);
    EXPECT_DOUBLE_EQ(LastDefinedX(parser, "ln(-x)", -10, 10.5, 3, 2), -0.5);
    EXPECT_DOUBLE_EQ(LastDefinedX(parser, "ln(x)", -10, 10, 3, 2), 10);
    // Defined nowhere: the first tried x beyond the other end.
    EXPECT_DOUBLE_EQ(FirstDefinedX(parser, "ln(x)", -10, -2.5, 3, 2), -2);
    EXPECT_DOUBLE_EQ(LastDefinedX(parser, "ln(x)", -10.5, -2, 3, 2), -11);
    // Past 2^53 a step does not move: the search ends instead of running forever.
    EXPECT_DOUBLE_EQ(FirstDefinedX(parser, "ln(-x)", 1e17, 2e17, 3, 2), 1e17);
}

TEST(FuncSampling, YRangeComesFromTheIntegerPointsAndContainsZero)
{
    formula::TMathParser parser;
    const TFuncRange sine = SetMinMax(parser, "sin(x)", -10, 10, 3, 2);
    EXPECT_DOUBLE_EQ(sine.XLo, -10);
    EXPECT_DOUBLE_EQ(sine.XHi, 10);
    // sin at the integers -10..10 peaks at ±8, not at ±1 (hand value of sin 8).
    EXPECT_NEAR(sine.YMin, -0.989358246623382, 1e-14);
    EXPECT_NEAR(sine.YMax, 0.989358246623382, 1e-14);

    // 1/x fails at 0, which counts as 0.01.
    const TFuncRange hyperbola = SetMinMax(parser, "1/x", -10, 10, 3, 2);
    EXPECT_DOUBLE_EQ(hyperbola.YMin, -1);
    EXPECT_DOUBLE_EQ(hyperbola.YMax, 1);

    // Positive everywhere, still from 0; ends rounded half to even: 0.5 → 0, 2.5 → 2.
    const TFuncRange shifted = SetMinMax(parser, "x+k", 0.5, 2.5, 3, 2);
    EXPECT_DOUBLE_EQ(shifted.YMin, 0);
    EXPECT_DOUBLE_EQ(shifted.YMax, 5);
}

TEST(FuncTitleText, PutsInKAndMOnlyWhereTheFormulaHasThem)
{
    const QString label = QStringLiteral("  График функции  y =  ");
    EXPECT_EQ(FuncTitle(label, "x^(m/k)", 3, 2), "График функции  y = x^(2/3)");
    EXPECT_EQ(FuncTitle(label, "x^k+x^(m/x)", 3, 2), "График функции  y = x^3+x^(2/x)");
    EXPECT_EQ(FuncTitle(label, "k*x+m", 20, 0), "График функции  y = 20*x+0");
    EXPECT_EQ(FuncTitle(label, "sin(x)", 3, 2), "График функции  y = sin(x)");
    // Case matters: "K" is no parameter.
    EXPECT_EQ(FuncTitle(label, "K+x", 3, 2), "График функции  y = K+x");
}

TEST(FuncBounds, GeneralFormatWithTheSeparator)
{
    EXPECT_EQ(BoundsLine(-10, 10), Bounds);
    EXPECT_EQ(BoundsLine(0.5, 1e20), "ГРАНИЦЫ MinX: = 0,5  MaxX: = 1E20");
}

TEST_F(FuncPlotTest, SineWithTheDefaults)
{
    Paint("sin(x)");
    EXPECT_TRUE(Plot.Drawn);
    EXPECT_EQ(Plot.Memo, QStringList({Title, Bounds}));
    // Hand calculation: 20 × 1.1 / 17 → 1.29; 2 × 0.989 × 1.1 / 23 → 0.09;
    // -10 × 1.1 / 1.29 → -9; -0.989 × 1.1 / 0.09 → -12.
    ExpectFrame(Plot.Grid, 1.29, 0.09, -9, -12);
    ASSERT_EQ(Canvas.Image.size(), Picture);
    for (int col : {25, 40, 171, 250, 336})
        EXPECT_EQ(Pixel(GraphPoint(col, [](double x) { return std::sin(x); })), Blue) << col;
    // -10 and 10 lie at columns 20 × (±10 / 1.29 + 9) = 24.96 and 335.04: the graph runs from
    // column 25 to 336, the first past 10.
    EXPECT_FALSE(ColumnHas(22, Blue));
    EXPECT_FALSE(ColumnHas(339, Blue));
    for (int col = 0; col < Picture.width(); ++col)
        ASSERT_FALSE(ColumnHas(col, Red)) << col;
}

TEST_F(FuncPlotTest, HyperbolaBreaksOnceAtZero)
{
    Paint("1/x");
    // Every tested column within 0.5 of 0 reports the break; the line is written once, as 0.
    EXPECT_EQ(Plot.Memo, QStringList({Title, Bounds, "ТОЧКА РАЗРЫВА при x = 0"}));
    ExpectFrame(Plot.Grid, 1.29, 0.1, -9, -11);
    // x = 0 is column 180; the red dashes run from column 173 (x ≈ -0.45) to 188.
    EXPECT_TRUE(ColumnHas(180, Red));
    EXPECT_FALSE(ColumnHas(171, Red));
    EXPECT_FALSE(ColumnHas(191, Red));
    // Column 180 is drawn at the stand-in value 0.01, just above the x axis at row 240.
    EXPECT_EQ(WorldToPixel(460, Plot.Grid, 0, 0.01), QPoint(180, 238));
    for (int col : {60, 150, 200, 300})
        EXPECT_EQ(Pixel(GraphPoint(col, [](double x) { return 1 / x; })), Blue) << col;
}

TEST_F(FuncPlotTest, BreaksListedInTheOrderFoundWithTheirSign)
{
    Paint("1/((x-2)*(x+3))");
    EXPECT_EQ(Plot.Memo,
              QStringList({Title, Bounds, "ТОЧКА РАЗРЫВА при x = -3", "ТОЧКА РАЗРЫВА при x = 2"}));
    // The same inputs once more give the same lines and the same picture.
    const QStringList memo = Plot.Memo;
    const QImage first = Canvas.Image;
    Paint("1/((x-2)*(x+3))");
    EXPECT_EQ(Plot.Memo, memo);
    EXPECT_EQ(Canvas.Image, first);
}

TEST_F(FuncPlotTest, RedrawLeavesNothingOfTheLastPicture)
{
    Paint("sin(x)");
    const QImage alone = Canvas.Image.copy();
    Paint("1/x");
    Paint("sin(x)");
    EXPECT_EQ(Canvas.Image, alone);
    Settings.XMax = Settings.XMin;
    EXPECT_THROW(Paint("sin(x)"), EPlotError);
    EXPECT_EQ(Canvas.Image, BlankPicture(Picture));
}

TEST_F(FuncPlotTest, LogarithmStartsAtTheFirstDefinedIntegerOffset)
{
    Paint("ln(x)");
    EXPECT_EQ(Plot.Memo, QStringList({Title, QStringLiteral("ГРАНИЦЫ MinX: = 1  MaxX: = 10")}));
    // The frame holds 0 … 10 and 0 … ln 10: 10 × 1.1 / 17 → 0.65, 2.3026 × 1.1 / 23 → 0.11.
    ExpectFrame(Plot.Grid, 0.65, 0.11, -1, -1);
    const auto ln = [](double x) { return std::log(x); };
    // x = 1 at column 20 × (1 / 0.65 + 1) = 50.8; x = 10 at 327.7. The graph starts at the
    // first column not left of 1 and ends at the first one past 10.
    EXPECT_FALSE(ColumnHas(48, Blue));
    EXPECT_EQ(Pixel(GraphPoint(51, ln)), Blue);
    EXPECT_EQ(Pixel(GraphPoint(200, ln)), Blue);
    EXPECT_EQ(Pixel(GraphPoint(327, ln)), Blue);
    EXPECT_FALSE(ColumnHas(331, Blue));
}

TEST_F(FuncPlotTest, TangentPolesAreJoinedWithoutABreak)
{
    Paint("tg(x)");
    EXPECT_EQ(Plot.Memo, QStringList({Title, Bounds}));
    // Around π/2 (column 204.4) one steep blue step crosses the whole picture.
    for (int row : {2, 230, 457}) {
        bool crossed = false;
        for (int col = 203; col <= 206; ++col)
            crossed = crossed || Pixel(QPoint(col, row)) == Blue;
        EXPECT_TRUE(crossed) << row;
    }
}

TEST_F(FuncPlotTest, PointMarksEveryStepColumnsFromTheLeftEdge)
{
    Settings.PointStep = 10;
    Paint("ln(x)");
    const auto ln = [](double x) { return std::log(x); };
    // The graph starts at column 51; marks stand at 60, 70, ..., not at 51, 61, ...
    for (int col : {60, 150, 320}) {
        const QPoint p = GraphPoint(col, ln);
        EXPECT_EQ(Pixel(p - QPoint(3, 0)), Black) << col;  // the outline's left side
        EXPECT_EQ(Pixel(p - QPoint(2, 0)), White) << col;  // the filled inside
    }
    for (int col : {51, 55, 65, 155}) {
        const QPoint p = GraphPoint(col, ln);
        EXPECT_FALSE(ColumnHas(col, Black, p.y() - 6, p.y() + 6)) << col;
    }
}

TEST_F(FuncPlotTest, ZeroFunctionPlotsOnTheAxis)
{
    Settings.K = 0;
    Settings.M = 0;
    Paint("m+k*x");
    EXPECT_TRUE(Plot.Drawn);
    EXPECT_DOUBLE_EQ(Plot.Grid.YPerCell, 0.01);
    EXPECT_EQ(Plot.Grid.YFirstCell, -1);
    // The x axis lies one cell above the bottom edge.
    for (int col : {30, 180, 336})
        EXPECT_EQ(Pixel(QPoint(col, 440)), Blue) << col;
}

TEST_F(FuncPlotTest, RangeRightOfThePictureEndsTheSearchAtTheEdge)
{
    // The frame at field factor 0.5 shows 0 … 55, the range lies at 100 … 110.
    Settings.XMin = 100;
    Settings.XMax = 110;
    Settings.Size = 0.5;
    Paint("x");
    EXPECT_TRUE(Plot.Drawn);
    for (int col = 0; col < Picture.width(); ++col)
        ASSERT_FALSE(ColumnHas(col, Blue)) << col;
}

namespace {

struct TFailure
{
    const char* Name;
    const char* Formula;
    double XMin, XMax;
    const char* Message;
    const char* Bounds;
};

class FuncPlotFailure : public FuncPlotTest, public ::testing::WithParamInterface<TFailure>
{
};

}  // namespace

TEST_P(FuncPlotFailure, StopsAfterTheBoundsLineWithAnEmptyPicture)
{
    const TFailure& c = GetParam();
    Settings.XMin = c.XMin;
    Settings.XMax = c.XMax;
    Settings.Size = 0.5;
    const TGridRec shown = MakeGridRec(10, 2, -3, 1, 1, -3, "a", "b");
    Shown = shown;
    Plot.Drawn = true;
    try {
        Paint(c.Formula);
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), c.Message);
    }
    EXPECT_EQ(Plot.Memo, QStringList({Title, QString::fromUtf8(c.Bounds)}));
    EXPECT_FALSE(Plot.Drawn);
    EXPECT_EQ(Plot.Grid.CellSize, 10);  // the frame shown so far stays
    EXPECT_EQ(Canvas.Image, BlankPicture(Picture));
}

INSTANTIATE_TEST_SUITE_P(
    Mended, FuncPlotFailure,
    ::testing::Values(
        // Would otherwise give a negative scale and a start search without end.
        TFailure{"ReversedRange", "cos(x)", 1.4, 0.6, "X min должно быть меньше X max",
                 "ГРАНИЦЫ MinX: = 1,4  MaxX: = 0,6"},
        TFailure{"EmptyRange", "cos(x)", 2, 2, "X min должно быть меньше X max",
                 "ГРАНИЦЫ MinX: = 2  MaxX: = 2"},
        TFailure{"UndefinedEverywhere", "ln(x)", -10, -1.5,
                 "Функция не определена на отрезке от X min до X max",
                 "ГРАНИЦЫ MinX: = -1  MaxX: = -10,5"},
        TFailure{"ParserRejectsTheText", "x+", -10, 10, ") не может следовать за Бинарная операция",
                 "ГРАНИЦЫ MinX: = 11  MaxX: = -11"},
        TFailure{"UnknownVariable", "x+z", -10, 10, "Неопределено значение символа z",
                 "ГРАНИЦЫ MinX: = 11  MaxX: = -11"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FuncPlotTest, ParserFailuresKeepTheirExceptionClass)
{
    EXPECT_THROW(Paint("x+"), formula::EUntrueSequence);
    EXPECT_THROW(Paint("x+z"), formula::EUndeclaredIdentifier);
    EXPECT_THROW(Paint("f(x)"), formula::EUnknownFunction);
    EXPECT_THROW(Paint("x!"), formula::EUnknownSymbol);
    // Undefined by arithmetic alone is the plot's own error.
    EXPECT_THROW(Paint("1/(x-x)"), EPlotError);
}
