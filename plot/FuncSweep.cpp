#include "plot/FuncSweep.h"

#include <algorithm>
#include <cmath>

namespace plot {

namespace {

// A pole is told from a steep continuous part by how |f| grows toward the point found: at
// PoleWidth pixels from it |f| must exceed PoleGrowth times its height at the columns and
// FarGrowth times its height at FarWidth pixels. A finite peak, even one much narrower than a
// pixel, flattens out between the two distances; a pole of any order, a logarithmic one too,
// keeps growing.
constexpr double PoleWidth = 1e-7;
constexpr double FarWidth = 1e-4;
constexpr double PoleGrowth = 4;
constexpr double FarGrowth = 1.5;
// Bisections stop when the middle no longer moves; this bounds them in any case.
constexpr int MaxSteps = 200;
constexpr double GoldenRatio = 0.6180339887498949;

enum TPairKind { pkNothing, pkZero, pkPole, pkFailure };

struct TPairResult
{
    TPairKind Kind = pkNothing;
    double X = 0;
    bool Grows = false;  // for a failure: |f| grew toward it
};

class TSweep
{
public:
    TSweep(TSampler& f, const TFuncRange& range, const TGridRec& g, QSize size)
        : F(f), Range(range), G(g)
    {
        Graph.PixelWidth = g.XPerCell / g.CellSize;
        Tolerance = Graph.PixelWidth / 100;
        YTop = PixelToWorldY(size.height(), 0, g);
        YBottom = PixelToWorldY(size.height(), size.height(), g);
        Sample(size.width());
    }

    TFuncGraph Run()
    {
        const int n = int(Graph.Samples.size());
        int pieceStart = -1;
        for (int i = 0; i < n;) {
            if (!Graph.Samples[i].Defined) {
                int j = i;
                while (j < n && !Graph.Samples[j].Defined)
                    ++j;
                Undefined(i, j - 1);
                i = j;
                continue;
            }
            if (pieceStart < 0)
                pieceStart = i;
            if (Graph.Samples[i].Y == 0)
                Graph.Zeros.push_back(Graph.Samples[i].X);
            bool ends = i + 1 == n || !Graph.Samples[i + 1].Defined;
            if (!ends) {
                const TPairResult pair = Examine(i);
                if (pair.Kind == pkZero)
                    Graph.Zeros.push_back(pair.X);
                else if (pair.Kind != pkNothing) {
                    Graph.Breaks.push_back({pair.X, pair.Kind == pkPole || pair.Grows});
                    ends = true;
                }
            }
            if (ends) {
                Graph.Pieces.emplace_back(pieceStart, i);
                pieceStart = -1;
            }
            ++i;
        }
        return std::move(Graph);
    }

private:
    void Sample(int w)
    {
        // The first column at or right of XLo and the last at or left of XHi, within 0 … w.
        const auto column = [&](double x) {
            return std::clamp((x / G.XPerCell - G.XFirstCell) * G.CellSize, -1.0, w + 1.0);
        };
        int first = int(std::ceil(column(Range.XLo)));
        while (first > 0 && PixelToWorldX(first - 1, G) >= Range.XLo)
            --first;
        while (first <= w && PixelToWorldX(first, G) < Range.XLo)
            ++first;
        int last = int(std::floor(column(Range.XHi)));
        while (last < w && PixelToWorldX(last + 1, G) <= Range.XHi)
            ++last;
        while (last >= 0 && PixelToWorldX(last, G) > Range.XHi)
            --last;
        first = std::max(first, 0);
        last = std::min(last, w);
        Graph.FirstCol = first;
        if (last < first)
            return;
        Graph.Samples.reserve(std::size_t(last - first + 1));
        for (int col = first; col <= last; ++col) {
            const double x = PixelToWorldX(col, G);
            const formula::TCalcResult y = F.At(x);
            Graph.Samples.push_back({x, y.Ok() ? y.Value : 0, y.Ok()});
        }
    }

    bool Beyond(double y) const { return y > YTop || y < YBottom; }

    // |f| at sample i, or 0 where there is no defined sample.
    double Height(int i) const
    {
        if (i < 0 || i >= int(Graph.Samples.size()) || !Graph.Samples[i].Defined)
            return 0;
        return std::fabs(Graph.Samples[i].Y);
    }

    // The larger |f| at x − d and x + d; 0 where f fails.
    double HeightNear(double x, double d)
    {
        double height = 0;
        for (const double at : {x - d, x + d}) {
            const formula::TCalcResult y = F.At(at);
            if (y.Ok())
                height = std::max(height, std::fabs(y.Value));
        }
        return height;
    }

    // Whether |f| grows without bound toward x; columns is its height at the columns around.
    bool IsPole(double x, double columns)
    {
        const double close = HeightNear(x, Graph.PixelWidth * PoleWidth);
        return close > PoleGrowth * columns && Beyond(close)
               && close > FarGrowth * HeightNear(x, Graph.PixelWidth * FarWidth);
    }

    // Between the defined columns i and i + 1.
    TPairResult Examine(int i)
    {
        const TColumnSample& a = Graph.Samples[i];
        const TColumnSample& b = Graph.Samples[i + 1];
        if ((a.Y < 0 && b.Y > 0) || (a.Y > 0 && b.Y < 0))
            return SignChange(a, b);
        // Without a change of sign a pole shows as a peak of |f| between the columns.
        if ((Beyond(a.Y) || Beyond(b.Y)) && Height(i - 1) <= Height(i)
            && Height(i + 2) <= Height(i + 1))
            return Peak(a, b);
        return {};
    }

    TPairResult SignChange(const TColumnSample& a, const TColumnSample& b)
    {
        double l = a.X, fl = a.Y, r = b.X, fr = b.Y;
        const double width = Graph.PixelWidth * PoleWidth;
        for (int step = 0; step < MaxSteps && r - l > width; ++step) {
            const double m = l + (r - l) / 2;
            if (!(m > l && m < r))
                break;
            const formula::TCalcResult y = F.At(m);
            if (!y.Ok())
                return {pkFailure, m, IsPole(m, std::max(std::fabs(a.Y), std::fabs(b.Y)))};
            if (y.Value == 0)
                return {pkZero, m};
            if ((y.Value < 0) == (fl < 0)) {
                l = m;
                fl = y.Value;
            } else {
                r = m;
                fr = y.Value;
            }
        }
        const double before = std::max(std::fabs(a.Y), std::fabs(b.Y));
        const double after = std::max(std::fabs(fl), std::fabs(fr));
        const double x = l + (r - l) / 2;
        if (IsPole(x, before))
            return {pkPole, x};
        if (after < before / PoleGrowth)
            return {pkZero, std::fabs(fl) <= std::fabs(fr) ? l : r};
        return {};  // a jump of finite height: drawn as it is
    }

    // Golden-section search for the highest |f| between the columns.
    TPairResult Peak(const TColumnSample& a, const TColumnSample& b)
    {
        double lo = a.X, hi = b.X;
        double c = hi - GoldenRatio * (hi - lo), d = lo + GoldenRatio * (hi - lo);
        double fc = 0, fd = 0;
        const double columns = std::max(std::fabs(a.Y), std::fabs(b.Y));
        const auto Failure = [&](double x) {
            return TPairResult{pkFailure, x, IsPole(x, columns)};
        };
        const auto height = [&](double x, double& h) {
            const formula::TCalcResult y = F.At(x);
            h = y.Ok() ? std::fabs(y.Value) : 0;
            return y.Ok();
        };
        if (!height(c, fc))
            return Failure(c);
        if (!height(d, fd))
            return Failure(d);
        const double width = Graph.PixelWidth * PoleWidth;
        for (int step = 0; step < MaxSteps && hi - lo > width; ++step) {
            if (fc > fd) {
                hi = d;
                d = c;
                fd = fc;
                c = hi - GoldenRatio * (hi - lo);
                if (!height(c, fc))
                    return Failure(c);
            } else {
                lo = c;
                c = d;
                fc = fd;
                d = lo + GoldenRatio * (hi - lo);
                if (!height(d, fd))
                    return Failure(d);
            }
        }
        const double top = fc > fd ? c : d;
        if (IsPole(top, columns))
            return {pkPole, top};
        return {};
    }

    // The undefined columns first … last: f fails at a single point there (a break) or on a
    // stretch (a gap of the defined part, which is no break).
    void Undefined(int first, int last)
    {
        const int n = int(Graph.Samples.size());
        const bool leftDefined = first > 0, rightDefined = last + 1 < n;
        const double x = Graph.Samples[first].X;
        const double lo =
            leftDefined ? RefineBound(F, x, Graph.Samples[first - 1].X, Tolerance) : Range.XLo;
        const double hi = rightDefined ? RefineBound(F, Graph.Samples[last].X,
                                                     Graph.Samples[last + 1].X, Tolerance)
                                       : Range.XHi;
        if (leftDefined && rightDefined && first == last && x - lo <= Tolerance
            && hi - x <= Tolerance) {
            Graph.Breaks.push_back({x, IsPole(x, std::max(Height(first - 1), Height(last + 1)))});
            return;
        }
        Graph.Gaps.push_back({lo, hi});
    }

    TSampler& F;
    const TFuncRange& Range;
    const TGridRec& G;
    TFuncGraph Graph;
    double Tolerance = 0;
    double YTop = 0, YBottom = 0;
};

}  // namespace

TFuncGraph SweepGraph(TSampler& f, const TFuncRange& range, const TGridRec& g, QSize size)
{
    return TSweep(f, range, g, size).Run();
}

}  // namespace plot
