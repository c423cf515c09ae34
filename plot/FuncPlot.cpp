#include "plot/FuncPlot.h"

#include "formula/CalcSetup.h"
#include "formula/NumberFormat.h"
#include "plot/DrawGrid.h"

#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QSet>

#include <cmath>

namespace plot {

namespace {

const QString XAxisCaption = QStringLiteral(" X, rad ");
const QString YAxisCaption = QStringLiteral(" Y ");

// The value that stands in for a point where the function cannot be evaluated.
constexpr double UndefinedValue = 0.01;

const QColor GraphColor{0, 0, 255};
const QColor BreakColor{255, 0, 0};
const QColor MarkColor{0, 0, 0};
constexpr int MarkRadius = 3;

// f with pi, e, k and m fixed: each evaluation sets the formula and the variables pi, e, x, k
// and m afresh and evaluates from the text. The constants' texts are written once, as they would
// be written every time.
class TSampler
{
public:
    TSampler(formula::TMathParser& parser, const std::string& f, double k, double m)
        : FParser(parser), FFormula(f), FConstants(formula::TConstantTexts::Current()),
          FK(Text(k)), FM(Text(m))
    {}

    formula::TCalcResult At(double x)
    {
        formula::TVarList& variables = formula::StartCalculation(FParser, FFormula, FConstants);
        variables.AddValue("x", x);
        variables.Add("k", FK);
        variables.Add("m", FM);
        return FParser.Evaluate();
    }

    bool Defined(double x) { return At(x).Ok(); }

    double Value(double x)
    {
        const formula::TCalcResult result = At(x);
        return result.Ok() ? result.Value : UndefinedValue;
    }

private:
    static std::string Text(long double value) { return formula::FormatGeneral(value); }

    formula::TMathParser& FParser;
    const std::string& FFormula;
    const formula::TConstantTexts FConstants;
    const std::string FK, FM;
};

// The end searches step by one; past 2^53 (or from a value that is no number) a step no longer
// moves, and the search ends there.
double FirstDefined(TSampler& f, double xFrom, double xTo)
{
    for (double x = xFrom;;) {
        if (f.Defined(x) || x > xTo)
            return x;
        const double next = x + 1;
        if (!(next > x))
            return x;
        x = next;
    }
}

double LastDefined(TSampler& f, double xFrom, double xTo)
{
    for (double x = xTo;;) {
        if (f.Defined(x) || x < xFrom)
            return x;
        const double next = x - 1;
        if (!(next < x))
            return x;
        x = next;
    }
}

TFuncRange FindRange(TSampler& f, double xMin, double xMax)
{
    TFuncRange range;
    range.XLo = FirstDefined(f, xMin, xMax);
    range.XHi = LastDefined(f, xMin, xMax);
    const double last = RoundHalfEven(range.XHi);
    for (double i = RoundHalfEven(range.XLo); i <= last;) {
        const double y = f.Value(i);
        if (y < range.YMin)
            range.YMin = y;
        if (y > range.YMax)
            range.YMax = y;
        const double next = i + 1;
        if (!(next > i))
            break;
        i = next;
    }
    return range;
}

// The graph's pen. Blue steps are gathered into one polyline and drawn when something else is
// drawn over them (a red break step or a point mark), so the drawing order stays that of the
// columns while the painter's state changes only at breaks and marks.
class TGraphPen
{
public:
    explicit TGraphPen(QImage& image) : FPainter(&image)
    {
        FGraphPen = QPen(GraphColor, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        FBreakPen = QPen(BreakColor, 1, Qt::DashLine);
        FMarkPen = QPen(MarkColor, 2);
        FPainter.setRenderHint(QPainter::Antialiasing, false);
    }
    ~TGraphPen() { Flush(); }

    void MoveTo(QPoint p)
    {
        Flush();
        FRun.clear();
        FRun.append(p);
    }

    void LineTo(QPoint p)
    {
        if (p != FRun.constLast())
            FRun.append(p);
    }

    void BreakLineTo(QPoint p)
    {
        const QPoint from = FRun.constLast();
        Flush();
        if (p != from) {
            FPainter.setPen(FBreakPen);
            FPainter.drawLine(from, p);
        }
        MoveTo(p);
    }

    void Mark(QPoint p)
    {
        Flush();
        FPainter.setPen(FMarkPen);
        FPainter.setBrush(Qt::white);
        FPainter.drawEllipse(
            QRect(p - QPoint(MarkRadius, MarkRadius), p + QPoint(MarkRadius, MarkRadius)));
        FPainter.setBrush(Qt::NoBrush);
    }

private:
    // Draws the gathered blue steps and keeps the pen's place as the start of the next run.
    void Flush()
    {
        if (FRun.size() < 2)
            return;
        FPainter.setPen(FGraphPen);
        FPainter.drawPolyline(FRun);
        const QPoint last = FRun.constLast();
        FRun.clear();
        FRun.append(last);
    }

    QPainter FPainter;
    QPen FGraphPen, FBreakPen, FMarkPen;
    QPolygon FRun;
};

// The sweep: one sample per pixel column from the first column not left of round(XLo) until
// the first column past round(XHi) or column w. A column where f or f at the nearest integer
// cannot be evaluated is a break: the graph goes on across it and the next column in red dashes,
// and the integer is reported once.
void DrawGraph(TSampler& f, const TFuncRange& range, int pointStep, QSize size, TPlotCanvas& canvas,
               TFuncPlot& plot)
{
    const TGridRec& g = plot.Grid;
    const int w = size.width(), h = size.height();
    const double xStart = RoundHalfEven(range.XLo), xEnd = RoundHalfEven(range.XHi);

    int col = 0;
    double x = PixelToWorldX(0, g);
    while (xStart > x && col < w)
        x = PixelToWorldX(++col, g);

    TGraphPen pen(canvas.Image);
    formula::TCalcResult sample = f.At(x);
    pen.MoveTo(WorldToPixel(h, g, x, sample.Ok() ? sample.Value : UndefinedValue));
    bool sampled = true;  // the first column's sample serves the sweep's first step too

    // Neighbouring columns mostly round to the same integer; it is evaluated once.
    double lastInteger = std::nan("");
    bool lastIntegerDefined = false;
    auto integerDefined = [&](double i) {
        if (i != lastInteger) {
            lastInteger = i;
            lastIntegerDefined = f.Defined(i);
        }
        return lastIntegerDefined;
    };

    QSet<QString> written(plot.Memo.begin(), plot.Memo.end());
    while (col <= w && x <= xEnd) {
        if (!sampled) {
            x = PixelToWorldX(col, g);
            sample = f.At(x);
        }
        sampled = false;
        QPoint p = WorldToPixel(h, g, x, sample.Ok() ? sample.Value : UndefinedValue);
        const double nearest = RoundHalfEven(x);
        if (sample.Ok() && (nearest == x || integerDefined(nearest))) {
            pen.LineTo(p);
        } else {
            const QString line = BreakPrefix + QString::number(nearest, 'f', 0);
            if (!written.contains(line)) {
                written.insert(line);
                plot.Memo.append(line);
            }
            pen.BreakLineTo(p);
            x = PixelToWorldX(++col, g);
            p = WorldToPixel(h, g, x, f.Value(x));
            pen.BreakLineTo(p);
        }
        if (pointStep > 0 && col % pointStep == 0)
            pen.Mark(p);
        ++col;
    }
}

// A new blank picture of that size. A redraw at the same size paints the one it replaces white
// instead: the pages of a freshly allocated bitmap fault in one by one on first touch, which on a
// large picture costs several times the whole plot. A picture still shared with a copy is left
// to that copy.
void StartPicture(TPlotCanvas& canvas, QSize size)
{
    static const QImage blank = BlankPicture(QSize(1, 1));
    QImage& image = canvas.Image;
    if (image.size() == size && !size.isEmpty() && image.isDetached()
        && image.format() == blank.format() && image.dotsPerMeterX() == blank.dotsPerMeterX()
        && image.dotsPerMeterY() == blank.dotsPerMeterY())
        image.fill(Qt::white);
    else
        ClearPicture(canvas, size);
}

bool IsParserError(formula::TErrorKind kind)
{
    return kind == formula::ekUntrueSequence || kind == formula::ekUnknownSymbol
           || kind == formula::ekUndeclaredIdentifier || kind == formula::ekUnknownFunction;
}

}  // namespace

bool FuncDefined(formula::TMathParser& parser, const std::string& f, double x, double k, double m)
{
    return TSampler(parser, f, k, m).Defined(x);
}

double FuncValue(formula::TMathParser& parser, const std::string& f, double x, double k, double m)
{
    return TSampler(parser, f, k, m).Value(x);
}

double FirstDefinedX(formula::TMathParser& parser, const std::string& f, double xFrom, double xTo,
                     double k, double m)
{
    TSampler sampler(parser, f, k, m);
    return FirstDefined(sampler, xFrom, xTo);
}

double LastDefinedX(formula::TMathParser& parser, const std::string& f, double xFrom, double xTo,
                    double k, double m)
{
    TSampler sampler(parser, f, k, m);
    return LastDefined(sampler, xFrom, xTo);
}

TFuncRange SetMinMax(formula::TMathParser& parser, const std::string& f, double xMin, double xMax,
                     double k, double m)
{
    TSampler sampler(parser, f, k, m);
    return FindRange(sampler, xMin, xMax);
}

QString BoundsLine(double xLo, double xHi)
{
    return QStringLiteral("ГРАНИЦЫ MinX: = ") + QString::fromStdString(formula::FormatGeneral(xLo))
           + QStringLiteral("  MaxX: = ") + QString::fromStdString(formula::FormatGeneral(xHi));
}

QString FuncTitle(const QString& labelCaption, const QString& formula, int k, int m)
{
    QString shown = formula;
    if (shown.contains(u'k') || shown.contains(u'm')) {
        shown.replace(u'k', QString::number(k));
        shown.replace(u'm', QString::number(m));
    }
    return labelCaption.trimmed() + u' ' + shown;
}

void PaintFunc(formula::TMathParser& parser, const TFuncSettings& settings, const QString& title,
               const TFontRec& labelFont, QSize size, const TGridRec& shown, TPlotCanvas& canvas,
               TFuncPlot& plot)
{
    plot.Drawn = false;
    plot.Grid = shown;
    TSampler f(parser, settings.Formula, settings.K, settings.M);
    const TFuncRange range = FindRange(f, settings.XMin, settings.XMax);
    plot.Memo = QStringList{title, BoundsLine(range.XLo, range.XHi)};
    StartPicture(canvas, size);

    if (!(settings.XMin < settings.XMax))
        throw EPlotError("X min должно быть меньше X max");
    // The search from the left returns a point where f is undefined only when it found none.
    if (!f.Defined(range.XLo)) {
        // A text the parser rejects is reported as the parser words it.
        const formula::TCalcResult atMin = f.At(settings.XMin);
        if (IsParserError(atMin.Error.Kind))
            formula::Raise(atMin.Error);
        throw EPlotError("Функция не определена на отрезке от X min до X max");
    }

    plot.Grid = FitGridRec(size.width(), size.height(), settings.CellSize, settings.LabelEvery,
                           settings.Size, range.XLo, range.YMin, range.XHi, range.YMax,
                           XAxisCaption, YAxisCaption, shown);
    plot.Caption = DrawGrid(canvas, plot.Grid, labelFont);
    DrawGraph(f, range, settings.PointStep, size, canvas, plot);
    plot.Drawn = true;
}

}  // namespace plot
