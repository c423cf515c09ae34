/*
 * Checks the line plot at two levels: the result texts made from a ready fit, and the picture
 * painted from points. The text tests hand LineFitLines fits with chosen numbers, so a rounding
 * rule can be met without finding data that leads to it. The picture tests call the fixture's
 * Paint, which fills Canvas and Plot, and then count coloured pixels at places computed from the
 * resulting grid. The failure tests pin the order of painting: clear, frame, points, fit, line. An
 * error leaves in place what was done before it.
 */
#include "plot/LinePlot.h"
#include "plot/PlotError.h"

#include "formula/Errors.h"
#include "plot/DrawGrid.h"
#include "tests/SeparatorScope.h"

#include <gtest/gtest.h>

#include <set>

using namespace plot;

namespace {

struct TLinesCase
{
    // Becomes part of the test's name, so it must be unique in the table and hold no spaces.
    const char* Name;
    // The rows give only m, k and their two errors; the test body fills in Freedom and T.
    measure::TLineFit Fit;
    int N;
    const char* Level;
    double T;
    QStringList Lines;
};

class LineFitLinesTest : public ::testing::TestWithParam<TLinesCase>
{
};

const QString Title = QStringLiteral("График прямой: y = m+k*x");

}  // namespace

// Only the first three lines are compared; the fourth, with the rounded result, has its own test
// below. T is written as the row gives it, not worked out again from N, so a row may pair the two
// freely.
TEST_P(LineFitLinesTest, WritesTheValueAndConditionLines)
{
    const TLinesCase& c = GetParam();
    measure::TLineFit fit = c.Fit;
    // Every row has at least three points, so Freedom is positive and the lines with errors are
    // chosen.
    fit.Freedom = c.N - 2;
    fit.T = c.T;
    EXPECT_EQ(LineFitLines(fit, c.N, c.Level).mid(0, 3), c.Lines);
}

// Expected texts worked by hand from the rounding rules: two decimals, halves away from zero;
// an error that would read 0 keeps two significant digits and sets the value's decimals.
INSTANTIATE_TEST_SUITE_P(
    Rounding, LineFitLinesTest,
    ::testing::Values(
        // (1; 3), (2; 5), (3; 7,2): m = 13/15, ErrM = √(14/3)·4,303/30, k = 2,1, ErrK = 4,303/30.
        TLinesCase{
            "ThreePoints",
            {0.86666666666666714, 2.0999999999999996, 0.30985141361398480, 0.14343333333338276},
            3,
            "0,95",
            4.303,
            {Title, "m: = 0,87 ± 0,31;    k: = 2,1 ± 0,14", "при: (n = 3; p = 0,95; t = 4,303)"}},
        TLinesCase{
            "TwentyRows",
            {2.456, 1.998, 0.1234, 0.0111},
            20,
            "0,95",
            2.093,
            {Title, "m: = 2,46 ± 0,12;    k: = 2 ± 0,01", "при: (n = 20; p = 0,95; t = 2,093)"}},
        // ErrK 9,5E-5 shows six decimals, so k = 0,01001000…5 is written to six: 0,01001.
        // ErrM 0,00032 shows five, and m = 6,99…E-5 to five decimals is 0,00007.
        TLinesCase{"OhmsLawInSI",
                   {6.999999999998327e-05, 0.010010000000000005, 0.00031626913298479764,
                    9.535873153468987e-05},
                   5,
                   "0,95",
                   2.776,
                   {Title, "m: = 7E-5 ± 0,00032;    k: = 0,01001 ± 9,5E-5",
                    "при: (n = 5; p = 0,95; t = 2,776)"}},
        TLinesCase{
            "NegativeValuesRoundAwayFromZero",
            {-1.2, -1.236, 0.5, 0.25},
            4,
            "0,99",
            5.841,
            {Title, "m: = -1,2 ± 0,5;    k: = -1,24 ± 0,25", "при: (n = 4; p = 0,99; t = 5,841)"}},
        // ErrM 0,0012 shows four decimals: m = 3,14159 → 3,1416; ErrK 0,004 three: k stays 2.
        TLinesCase{"ErrorBelowHalfAHundredth",
                   {3.14159, 2, 0.00123, 0.004},
                   6,
                   "0,90",
                   2.015,
                   {Title, "m: = 3,1416 ± 0,0012;    k: = 2 ± 0,004",
                    "при: (n = 6; p = 0,90; t = 2,015)"}},
        // The origin fit: m and its error are exactly 0; a small m beside a large error keeps
        // its digits; a k below the error's last decimal still does not read as 0.
        TLinesCase{
            "ZeroAndSmallValues",
            {0, 1e-9, 0, 9.5e-5},
            3,
            "0,95",
            4.303,
            {Title, "m: = 0 ± 0;    k: = 1E-9 ± 9,5E-5", "при: (n = 3; p = 0,95; t = 4,303)"}},
        TLinesCase{"SmallValueLargeError",
                   {0.003, -0.0042, 0.12, 1.5},
                   3,
                   "0,95",
                   4.303,
                   {Title, "m: = 0,003 ± 0,12;    k: = -0,0042 ± 1,5",
                    "при: (n = 3; p = 0,95; t = 4,303)"}},
        // The level text is written as it is shown.
        TLinesCase{"TextsTakenAsShown",
                   {1, 2, 0.1, 0.1},
                   25,
                   "0,99",
                   2.797,
                   {Title, "m: = 1 ± 0,1;    k: = 2 ± 0,1", "при: (n = 25; p = 0,99; t = 2,797)"}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(LineFitLines, RoundedLineAndLinesWithoutErrors)
{
    const TSeparatorScope comma(',');
    const auto fit = [](double m, double k, double errM, double errK, int freedom) {
        // T is 12.706 for any positive freedom, whatever t belongs to it: these cases look at the
        // rounding. With freedom 0 there is no t and the errors are undefined.
        measure::TLineFit result{m, k, errM, errK, freedom, freedom > 0 ? 12.706 : 0, false};
        return result;
    };
    // The error keeps two digits when its first is 1 or 2, one otherwise; the value follows.
    EXPECT_EQ(LineFitLines(fit(13.0 / 15, 2.1, 1.585, 0.7336, 1), 3, "0,95").value(3),
              "Округленно: m = 0,9 ± 1,6;  k = 2,1 ± 0,7;  p = 0,95");
    // The error 263,5 starts with 2 and keeps two digits, 0,26·10^3, so m is cut to 2,34 with the
    // same power. For k the error 0,012 has three decimals, and 0,5 is padded to 0,500, unlike in
    // the line of plain values.
    EXPECT_EQ(LineFitLines(fit(2340.8, 0.5, 263.5, 0.0123, 4), 6, "0,99").value(3),
              "Округленно: m = (2,34 ± 0,26)·10^3;  k = 0,500 ± 0,012;  p = 0,99");
    // A zero error has no first digit to round by, so the value is written as it is.
    EXPECT_EQ(LineFitLines(fit(0, 0.3, 0, 0, 3), 5, "0,95").mid(1),
              (QStringList{"m: = 0 ± 0;    k: = 0,3 ± 0", "при: (n = 5; p = 0,95; t = 12,706)",
                           "Округленно: m = 0 ± 0;  k = 0,3 ± 0;  p = 0,95"}));

    // Without errors the ± parts go, the reason takes the place of p and t, and there is no
    // rounded line at all: the whole list is compared to show that.
    EXPECT_EQ(LineFitLines(fit(0.5, 2, 0, 0, 0), 2, "0,95"),
              (QStringList{Title, "m: = 0,5;    k: = 2",
                           "при: (n = 2; погрешности не определены: нужно не меньше трех точек)"}));
    // A line through the origin has only k to find, so two points are enough for an error, and the
    // text must say two rather than three.
    measure::TLineFit origin = fit(0, 2, 0, 0, 0);
    origin.Origin = true;
    EXPECT_EQ(LineFitLines(origin, 1, "0,95").value(2),
              "при: (n = 1; погрешности не определены: нужно не меньше двух точек)");
}

namespace {

// Pixels are compared for exact equality, which works because qRgb sets full opacity and the
// drawing does not blend colours.
const QRgb White = qRgb(255, 255, 255);
const QRgb Red = qRgb(255, 0, 0);
const QRgb Blue = qRgb(0, 0, 255);

struct LinePlotTest : ::testing::Test
{
    static TLinePlotInput Input(std::vector<double> x, std::vector<double> y)
    {
        // Level and LevelText are set separately and must agree: the text is what the lines show
        // as p, while three points are expected to give t = 12,706, the 95 % value for one degree
        // of freedom.
        TLinePlotInput input;
        input.X = std::move(x);
        input.Y = std::move(y);
        input.Level = 1;
        input.LevelText = "0,95";
        return input;
    }

    void Paint(const TLinePlotInput& input)
    {
        PaintLinePlot(input, Font, Size, Shown, Canvas, Plot);
    }

    // Pixels of colour within the square of the given half side around p.
    int CountAround(QPoint p, int half, QRgb colour) const
    {
        int count = 0;
        for (int y = p.y() - half; y <= p.y() + half; ++y)
            for (int x = p.x() - half; x <= p.x() + half; ++x)
                if (Canvas.Image.rect().contains(x, y) && Canvas.Image.pixel(x, y) == colour)
                    ++count;
        return count;
    }

    // From the centre, 500 pixels each way cover the whole picture only while its sides stay below
    // about 1000 pixels.
    int Count(QRgb colour) const { return CountAround(Canvas.Image.rect().center(), 500, colour); }

    // Checks the shape of each ring by counting red, so nothing else in the picture may be red,
    // and distinct points must lie more than 9 pixels apart in x or y, or a neighbour's ring would
    // enter the outer band.
    void ExpectRings(const TLinePlotInput& input) const
    {
        for (std::size_t i = 0; i < input.X.size(); ++i) {
            const QPoint p = WorldToPixel(Size.height(), Plot.Grid, input.X[i], input.Y[i]);
            // A ring reaches 4 pixels from its centre and must not be cut off by the edge. In a
            // picture 342 wide the centre may lie in columns 4 to 337; x = 3 at 0,19 a cell falls
            // at about 336.
            EXPECT_TRUE(Canvas.Image.rect().adjusted(4, 4, -4, -4).contains(p)) << i;
            EXPECT_GT(CountAround(p, 4, Red), 8) << "no ring around point " << i;
            EXPECT_NE(Canvas.Image.pixel(p), Red) << "ring filled at " << i;
            // Equal counts for half sides 4 and 5 mean that the band between them holds no red.
            EXPECT_EQ(CountAround(p, 5, Red), CountAround(p, 4, Red)) << "ring too wide at " << i;
        }
    }

    const TFontRec Font{"Arial Black", qRgb(0, 128, 0), DefaultCharset, 8, 0};
    const QSize Size{342, 460};
    TPlotCanvas Canvas;
    TLinePlot Plot;
    TGridRec Shown;  // the frame shown before the plot
};

}  // namespace

TEST_F(LinePlotTest, DrawsPointsAndLineInTheFrame)
{
    Shown.XCaption = " X, rad ";  // the captions of a function plot before do not stay
    const TLinePlotInput input = Input({1, 2, 3}, {3, 5, 7.2});
    Paint(input);

    // x from 0 to 3 over 17 cells at 1,1: 0,194 → 0,19; y from 0 to 7,2 over 23: 0,344 → 0,34.
    EXPECT_TRUE(Plot.FrameDrawn);
    EXPECT_DOUBLE_EQ(Plot.Grid.XPerCell, 0.19);
    EXPECT_DOUBLE_EQ(Plot.Grid.YPerCell, 0.34);
    EXPECT_EQ(Plot.Grid.XFirstCell, -1);
    EXPECT_EQ(Plot.Grid.YFirstCell, -1);
    EXPECT_EQ(Plot.Grid.XCaption, " x ");
    EXPECT_EQ(Plot.Grid.YCaption, " y ");
    EXPECT_EQ(Canvas.Image.size(), Size);
    // The squared residuals sum to 1/150. With one degree of freedom and x deviations squared
    // summing to 2, the error of k is 12,706·√(1/300) = 0,73; that of m is √(14/3) times as large,
    // 1,58.
    EXPECT_EQ(Plot.Lines, (QStringList{Title, "m: = 0,87 ± 1,58;    k: = 2,1 ± 0,73",
                                       "при: (n = 3; p = 0,95; t = 12,706)",
                                       "Округленно: m = 0,9 ± 1,6;  k = 2,1 ± 0,7;  p = 0,95"}));
    ExpectRings(input);

    // The line y = 13/15 + 2,1·x crosses every column, the picture's edges included.
    for (const int column : {0, 60, 200, 341}) {
        // Columns 0 and 341 lie outside the data, so the line must be extended past the points. It
        // climbs 2,1·0,19/0,34 ≈ 1,2 pixels a column, so a tolerance of 2 pixels covers the
        // rounding.
        const double x = PixelToWorldX(column, Plot.Grid);
        const QPoint p = WorldToPixel(Size.height(), Plot.Grid, x, 13.0 / 15 + 2.1 * x);
        EXPECT_EQ(p.x(), column);
        EXPECT_GT(CountAround(p, 2, Blue), 0) << "column " << column;
    }

    // Drawn without antialiasing: only the plot's own colours.
    std::set<QRgb> colours;
    for (int y = 0; y < Canvas.Image.height(); ++y)
        for (int x = 0; x < Canvas.Image.width(); ++x)
            colours.insert(Canvas.Image.pixel(x, y));
    // A blended edge pixel would add a colour outside this set. The set is only an upper bound: a
    // colour that is absent from the picture is not noticed here.
    const std::set<QRgb> allowed{White,
                                 Red,
                                 Blue,
                                 GridLineColor.rgb(),
                                 AxisColor.rgb(),
                                 NumberColor.rgb(),
                                 CaptionColor.rgb()};
    for (const QRgb colour : colours)
        EXPECT_TRUE(allowed.contains(colour)) << std::hex << colour;
}

TEST_F(LinePlotTest, OhmsLawInSIUnits)
{
    Paint(Input({1, 2, 3, 4, 5}, {0.0102, 0.0199, 0.0301, 0.0402, 0.0501}));
    // ASSERT ends the test here, so a short list is not indexed past its end.
    ASSERT_EQ(Plot.Lines.size(), 4u);
    // The squared residuals sum to 5,9E-8; with t = 3,182 for three degrees of freedom the errors
    // are 0,00047 and 0,00014. Both show five decimals, to which m and k are then written.
    EXPECT_EQ(Plot.Lines[1], "m: = 7E-5 ± 0,00047;    k: = 0,01001 ± 0,00014");
}

TEST_F(LinePlotTest, ConstantYPlotsOnTheAxis)
{
    const TLinePlotInput input = Input({1, 2, 3}, {0, 0, 0});
    Paint(input);
    ASSERT_EQ(Plot.Lines.size(), 4u);
    EXPECT_EQ(Plot.Lines[1], "m: = 0 ± 0;    k: = 0 ± 0");
    ExpectRings(input);
    const QPoint axis = WorldToPixel(Size.height(), Plot.Grid, 0, 0);
    // Columns 4 to 6 are left of the y axis and of every ring, so blue here means that the fitted
    // line runs along the x axis and is not hidden by it.
    EXPECT_GT(CountAround(QPoint(5, axis.y()), 1, Blue), 0);
}

TEST_F(LinePlotTest, FailuresLeaveFrameAndPointsWithoutLine)
{
    struct TCase
    {
        const char* Name;
        TLinePlotInput Input;
        const char* Message;
    };
    const TCase cases[] = {
        {"all x equal", Input({2, 2, 2}, {1, 3, 4}),
         "Все значения x одинаковы: прямую построить нельзя"},
        {"single row", Input({2}, {1}), "Все значения x одинаковы: прямую построить нельзя"},
    };
    for (const TCase& c : cases) {
        // Old text is put in before each case, since an empty list would otherwise prove nothing
        // about clearing.
        Plot.Lines = {"from before"};
        try {
            Paint(c.Input);
            // Does not end the test, so the checks after the catch still run for this case.
            ADD_FAILURE() << c.Name << ": no error";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.Message) << c.Name;
        }
        EXPECT_TRUE(Plot.FrameDrawn) << c.Name;
        EXPECT_TRUE(Plot.Lines.empty()) << c.Name;
        EXPECT_EQ(Count(Blue), 0) << c.Name;
        ExpectRings(c.Input);
    }
    // The loop catches the base class to read the message; this pins the type a caller can tell a
    // failed fit by.
    EXPECT_THROW(Paint(Input({2, 2}, {1, 2})), measure::ELineFit);
}

TEST_F(LinePlotTest, FrameThatCannotBeComputedLeavesThePictureEmpty)
{
    Shown.XPerCell = 0.5;         // the frame shown before
    const QSize narrow(10, 460);  // narrower than one cell
    try {
        PaintLinePlot(Input({1, 2, 3}, {3, 5, 7.2}), Font, narrow, Shown, Canvas, Plot);
        FAIL() << "no error";
    } catch (const EPlotError& e) {
        EXPECT_STREQ(e.what(), "Рисунок меньше одной клетки сетки");
    }
    EXPECT_FALSE(Plot.FrameDrawn);
    // The grid stays the one shown before, not a half-computed or default one.
    EXPECT_EQ(Plot.Grid.XPerCell, 0.5);
    EXPECT_EQ(Canvas.Image.size(), narrow);
    // The picture already has its new size and is wholly white, so clearing comes before the frame
    // is computed.
    EXPECT_EQ(Count(White), 10 * 460);
}
