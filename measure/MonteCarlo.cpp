#include "measure/MonteCarlo.h"

#include "formula/DecimalSeparator.h"
#include "formula/DoubleFormula.h"
#include "formula/NumberFormat.h"
#include "measure/RoundedResult.h"
#include "measure/StudentTable.h"

#include <boost/math/distributions/normal.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <new>
#include <stdexcept>
#include <thread>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace measure {

namespace {

// Trials of one random stream. Fixed, so the streams and the values they give do not depend on
// how many threads share the chunks.
constexpr std::size_t ChunkSize = 16384;

// SplitMix64's finaliser: spreads every bit of x over the whole result.
std::uint64_t Mixed(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15u;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9u;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBu;
    return x ^ (x >> 31);
}

// FNV-1a over the bytes of everything the trials depend on.
class TSeedHash
{
public:
    void Add(const void* data, std::size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i)
            FHash = (FHash ^ bytes[i]) * 0x100000001B3u;
    }
    void Add(const std::string& text) { Add(text.data(), text.size() + 1); }  // with its 0
    void Add(double x) { Add(std::bit_cast<std::uint64_t>(x)); }
    void Add(std::uint64_t x) { Add(&x, sizeof x); }
    std::uint64_t Value() const { return Mixed(FHash); }

private:
    std::uint64_t FHash = 0xCBF29CE484222325u;
};

std::uint64_t SeedOf(const TMonteCarloInput& input)
{
    TSeedHash hash;
    hash.Add(input.Engine->Expression());
    for (std::size_t i = 0; i < input.Names.size(); ++i) {
        hash.Add(input.Names[i]);
        hash.Add(input.Means[i]);
        hash.Add(input.Errors[i]);
    }
    hash.Add(std::uint64_t(input.Level));
    hash.Add(std::uint64_t(input.Trials));
    return hash.Value();
}

// SplitMix64: a 64-bit counter through Mixed, fast and passing the usual statistical tests.
class TRandomBits
{
public:
    explicit TRandomBits(std::uint64_t seed) : FState(seed) {}
    std::uint64_t Next() { return Mixed(FState += 0x9E3779B97F4A7C15u); }

private:
    std::uint64_t FState;
};

// The layers of the ziggurat under the standard normal density: 128 of equal area V, the
// lowest with the tail beyond R (Doornik, "An Improved Ziggurat Method to Generate Normal
// Random Samples", 2005). X[i] is the right end of layer i, Ratio[i] = X[i+1] / X[i].
struct TZiggurat
{
    static constexpr int Layers = 128;
    static constexpr double R = 3.442619855899;
    static constexpr double V = 9.91256303526217e-3;
    double X[Layers + 1];
    double Ratio[Layers];

    TZiggurat()
    {
        double f = std::exp(-0.5 * R * R);
        X[0] = V / f;  // the lowest layer as a rectangle of the same area, tail included
        X[1] = R;
        X[Layers] = 0;
        for (int i = 2; i < Layers; ++i) {
            X[i] = std::sqrt(-2 * std::log(V / X[i - 1] + f));
            f = std::exp(-0.5 * X[i] * X[i]);
        }
        for (int i = 0; i < Layers; ++i)
            Ratio[i] = X[i + 1] / X[i];
    }
};

// Standard normal numbers by the ziggurat: nearly always one random word and one
// multiplication.
class TNormalSource
{
public:
    explicit TNormalSource(std::uint64_t seed) : FBits(seed) {}

    double Next()
    {
        const TZiggurat& z = FZiggurat;
        for (;;) {
            const std::uint64_t bits = FBits.Next();
            const double u = double(bits >> 11) * 0x1p-52 - 1;           // in [-1; 1), 53 bits
            const auto i = std::size_t(bits & (TZiggurat::Layers - 1));  // bits u does not use
            if (std::fabs(u) < z.Ratio[i])
                return u * z.X[i];  // inside the layer's inner rectangle
            if (i == 0)
                return Tail(u < 0);
            // In the wedge of the layer's outer part: under the density or not.
            const double x = u * z.X[i];
            const double f0 = std::exp(-0.5 * (z.X[i] * z.X[i] - x * x));
            const double f1 = std::exp(-0.5 * (z.X[i + 1] * z.X[i + 1] - x * x));
            if (f1 + Open() * (f0 - f1) < 1)
                return x;
        }
    }

private:
    double Open()  // in (0; 1), for a logarithm
    {
        return (double(FBits.Next() >> 11) + 0.5) * 0x1p-53;
    }

    // Beyond ±R, by Marsaglia's exponential rejection.
    double Tail(bool negative)
    {
        double x, y;
        do {
            x = std::log(Open()) / TZiggurat::R;
            y = std::log(Open());
        } while (-2 * y < x * x);
        return negative ? x - TZiggurat::R : TZiggurat::R - x;
    }

    static inline const TZiggurat FZiggurat;
    TRandomBits FBits;
};

// Room for n doubles, not initialised: the trials write every one, in their own threads. On
// Linux it asks for huge pages, since touching megabytes of fresh small pages costs more on a
// virtual machine than the trials themselves.
class TValueBuffer
{
public:
    explicit TValueBuffer(std::size_t n)
    {
        constexpr std::size_t HugePage = std::size_t(2) << 20;
        const std::size_t bytes = std::max<std::size_t>(n, 1) * sizeof(double);
        if (bytes < HugePage) {
            FData.reset(static_cast<double*>(std::malloc(bytes)));
        } else {
            const std::size_t rounded = (bytes + HugePage - 1) / HugePage * HugePage;
            FData.reset(static_cast<double*>(std::aligned_alloc(HugePage, rounded)));
#if defined(__linux__)
            if (FData)
                madvise(FData.get(), rounded, MADV_HUGEPAGE);  // advice; small pages work too
#endif
        }
        if (!FData)
            throw std::bad_alloc();
    }
    double* Data() const
    {
        return FData.get();
    }

private:
    struct TFree
    {
        void operator()(double* p) const { std::free(p); }
    };
    std::unique_ptr<double[], TFree> FData;
};

// Points drawn and evaluated a block at a time, the formula's fast path.
constexpr std::size_t Block = 256;

// The trials' shared state; each chunk writes only its own part.
struct TTrials
{
    const formula::TDoubleFormula& Formula;
    const std::vector<double>& Means;
    std::vector<double> Deviations;  // standard deviations, by variable
    std::uint64_t Seed;
    long long Count;
    double* Results;                        // by trial; NaN where the formula is not defined
    std::vector<double> ChunkSums;          // of the defined results, by chunk
    std::vector<long long> ChunkUndefined;  // by chunk

    // columns: one block of values per variable, the caller's own; a variable known exactly
    // keeps its mean in its column.
    void RunChunk(std::size_t chunk, std::vector<std::vector<double>>& columns,
                  std::vector<const double*>& pointers)
    {
        TNormalSource normal(Mixed(Seed + chunk));
        const std::size_t begin = chunk * ChunkSize;
        const std::size_t end = std::min(begin + ChunkSize, std::size_t(Count));
        for (std::size_t start = begin; start < end; start += Block) {
            const std::size_t n = std::min(Block, end - start);
            for (std::size_t i = 0; i < columns.size(); ++i)
                if (Deviations[i] > 0)
                    for (std::size_t k = 0; k < n; ++k)
                        columns[i][k] = Means[i] + Deviations[i] * normal.Next();
            Formula.Evaluate(pointers.data(), n, Results + start);
        }
        double sum = 0;
        long long undefined = 0;
        for (std::size_t k = begin; k < end; ++k) {
            if (std::isnan(Results[k]))
                ++undefined;
            else
                sum += Results[k];
        }
        ChunkSums[chunk] = sum;
        ChunkUndefined[chunk] = undefined;
    }
};

void CheckInput(const TMonteCarloInput& input)
{
    if (input.Engine == nullptr)
        throw std::invalid_argument("RunMonteCarlo: no engine");
    if (input.Means.size() != input.Names.size() || input.Errors.size() != input.Names.size())
        throw std::invalid_argument("RunMonteCarlo: names, means and errors differ in number");
    for (std::size_t i = 0; i < input.Names.size(); ++i)
        if (!std::isfinite(input.Means[i]) || !(input.Errors[i] >= 0)
            || !std::isfinite(input.Errors[i]))
            throw std::invalid_argument("RunMonteCarlo: no finite mean and error for "
                                        + input.Names[i]);
    if (input.Level < 0 || input.Level >= LevelCount)
        throw std::invalid_argument("RunMonteCarlo: no level " + std::to_string(input.Level));
}

// The count values of values[0 … n) (count < n) that come first in the order before, in that
// order. Sorting them all would take longer than the trials, so a sample gives a bound that a
// few more than count values come before, and only those are sorted; when the sample
// misleads, a full selection.
template <class TBefore>
std::vector<double> FirstValues(const double* values, std::size_t n, std::size_t count,
                                TBefore before)
{
    const std::size_t step = std::max<std::size_t>(1, n / 16384);
    std::vector<double> sample;
    for (std::size_t i = 0; i < n; i += step)
        sample.push_back(values[i]);
    // Four standard deviations of the sample's count above the expected one, and a few more.
    const double expected = double(count) / double(n) * double(sample.size());
    const auto rank =
        std::min(sample.size() - 1, std::size_t(expected + 4 * std::sqrt(expected) + 8));
    std::nth_element(sample.begin(), sample.begin() + std::ptrdiff_t(rank), sample.end(), before);
    const double bound = sample[rank];
    std::vector<double> first;
    first.reserve(count + count / 4 + 64);
    for (std::size_t i = 0; i < n; ++i)
        if (!before(bound, values[i]))
            first.push_back(values[i]);
    if (first.size() < count)
        first.assign(values, values + n);
    std::nth_element(first.begin(), first.begin() + std::ptrdiff_t(count - 1), first.end(), before);
    first.resize(count);
    std::sort(first.begin(), first.end(), before);
    return first;
}

// The shortest interval holding keep of values[0 … n): of the windows of keep neighbours in
// ascending order, the one with the least spread (the first of equals). Only the values that
// can begin or end a window matter, the smallest and the largest n − keep + 1; the largest
// are found by a second thread when there may be one.
void ShortestInterval(double* values, std::size_t n, std::size_t keep, bool parallel, double& low,
                      double& high)
{
    const std::size_t windows = n - keep + 1;
    std::vector<double> starts, ends;  // ascending
    if (windows >= n / 4) {
        std::sort(values, values + n);
        starts.assign(values, values + windows);
        ends.assign(values + keep - 1, values + n);
    } else {
        const auto largest = [&] {
            ends = FirstValues(values, n, windows, std::greater<>());
            std::reverse(ends.begin(), ends.end());
        };
        std::future<void> helper;  // hands an exception over to get()
        if (parallel)
            helper = std::async(std::launch::async, largest);
        starts = FirstValues(values, n, windows, std::less<>());
        if (parallel)
            helper.get();
        else
            largest();
    }
    std::size_t best = 0;
    for (std::size_t i = 1; i < windows; ++i)
        if (ends[i] - starts[i] < ends[best] - starts[best])
            best = i;
    low = starts[best];
    high = ends[best];
}

}  // namespace

TMonteCarloResult RunMonteCarlo(const TMonteCarloInput& input, unsigned threads)
{
    CheckInput(input);
    TMonteCarloResult result;
    result.Trials = std::max(input.Trials, 0LL);
    if (result.Trials == 0)
        return result;

    const formula::TDoubleFormula formula(*input.Engine, input.Names);
    const double p = ConfidenceLevels[input.Level];
    const double z = boost::math::quantile(boost::math::normal(), (1 + p) / 2);
    const TValueBuffer results(std::size_t(result.Trials));
    TTrials trials{formula, input.Means, {}, SeedOf(input), result.Trials, results.Data(), {}, {}};
    for (const double error : input.Errors)
        trials.Deviations.push_back(error / z);
    const std::size_t chunks = (std::size_t(result.Trials) + ChunkSize - 1) / ChunkSize;
    trials.ChunkSums.resize(chunks);
    trials.ChunkUndefined.resize(chunks);

    if (threads == 0)
        threads = std::max(1u, std::thread::hardware_concurrency());
    threads = unsigned(std::min<std::size_t>(threads, chunks));
    // Each thread's own blocks of values, a column per variable.
    std::vector<std::vector<std::vector<double>>> columns(threads);
    std::vector<std::vector<const double*>> pointers(threads);
    for (unsigned thread = 0; thread < threads; ++thread)
        for (const double mean : input.Means) {
            columns[thread].emplace_back(Block, mean);
            pointers[thread].push_back(columns[thread].back().data());
        }
    std::atomic<std::size_t> nextChunk{0};
    std::atomic<bool> cancelled{false};
    // An exception (no memory) stops every thread and is thrown again once all have ended.
    std::vector<std::exception_ptr> failures(threads);
    const auto work = [&](unsigned thread) {
        try {
            for (;;) {
                if (input.Cancel != nullptr && input.Cancel->load(std::memory_order_relaxed)) {
                    cancelled = true;
                    return;
                }
                const std::size_t chunk = nextChunk++;
                if (chunk >= chunks)
                    return;
                trials.RunChunk(chunk, columns[thread], pointers[thread]);
            }
        } catch (...) {
            failures[thread] = std::current_exception();
            nextChunk = chunks;
        }
    };
    {
        std::vector<std::jthread> helpers;
        for (unsigned thread = 1; thread < threads; ++thread)
            helpers.emplace_back(work, thread);
        work(0);
    }  // the helpers join here
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
    if (cancelled) {
        result.Cancelled = true;
        return result;
    }

    double sum = 0;  // chunk by chunk in order, so the rounding is the same every time
    for (std::size_t chunk = 0; chunk < chunks; ++chunk) {
        sum += trials.ChunkSums[chunk];
        result.Undefined += trials.ChunkUndefined[chunk];
    }
    double* const values = results.Data();
    const auto defined = std::size_t(
        std::remove_if(values, values + result.Trials, [](double x) { return std::isnan(x); })
        - values);
    if (defined == 0)
        return result;
    result.Mean = sum / double(defined);
    // ceil(p · defined), in whole numbers: p is a whole number of thousandths.
    const auto thousandths = std::size_t(std::lround(p * 1000));
    const std::size_t keep = (defined * thousandths + 999) / 1000;
    ShortestInterval(values, defined, keep, threads > 1, result.Low, result.High);
    return result;
}

namespace {

// How far the interval may differ from F ± ΔF and still agree; a little more than 0 when ΔF
// is 0, for the rounding in which the compiled formula and the engine differ.
double Tolerance(double value, double error)
{
    return 0.1 * error + 1e-12 * std::fabs(value);
}

bool Defined(const TMonteCarloResult& result)
{
    return !result.Cancelled && result.Trials > result.Undefined;
}

// 1, 2 … 4, 5 … 20 of something, as a Russian noun after a number takes its form from it.
const char* CountForm(long long n, const char* one, const char* few, const char* many)
{
    const long long lastTwo = n % 100, last = n % 10;
    if (lastTwo >= 11 && lastTwo <= 14)
        return many;
    if (last == 1)
        return one;
    if (last >= 2 && last <= 4)
        return few;
    return many;
}

// "10^6" for a power of ten, otherwise the number itself.
std::string TrialCountText(long long n)
{
    int power = 0;
    long long rest = n;
    while (rest >= 10 && rest % 10 == 0) {
        rest /= 10;
        ++power;
    }
    if (rest == 1 && power > 0)
        return "10^" + std::to_string(power);
    return std::to_string(n);
}

std::string IntervalText(const TMonteCarloResult& result, double value, double error)
{
    const double halfWidth = (result.High - result.Low) / 2;
    const double centre = (result.High + result.Low) / 2;
    if (error == 0 && halfWidth == 0)
        return "[" + formula::FormatGeneral(result.Low) + "; " + formula::FormatGeneral(result.High)
               + "]";
    // At the rounded result's place, so the bounds compare with it digit by digit; at the
    // interval's own when ΔF is 0, or so much wider than the interval that both bounds would
    // read the same.
    TRoundingPlaces places =
        error > 0 ? RoundingPlaces(value, error) : RoundingPlaces(centre, halfWidth);
    std::string low = RoundedAtPlace(result.Low, places.Place, places.Exponent);
    std::string high = RoundedAtPlace(result.High, places.Place, places.Exponent);
    if (low == high && halfWidth > 0) {
        places = RoundingPlaces(centre, halfWidth);
        low = RoundedAtPlace(result.Low, places.Place, places.Exponent);
        high = RoundedAtPlace(result.High, places.Place, places.Exponent);
    }
    std::string text = "[" + low + "; " + high + "]";
    if (places.Exponent != 0)
        text += "\u00B710^" + std::to_string(places.Exponent);
    return text;
}

// "больше на 37 %", "меньше на 45 %"; "больше в 3,1 раза", "меньше в 240 раз" from twice on,
// where a per cent would read badly (less by 100 %).
std::string WidthComparison(double halfWidth, double error)
{
    const bool more = halfWidth > error;
    const std::string word = more ? "больше" : "меньше";
    if (halfWidth == 0)
        return "равна нулю";
    const double ratio = more ? halfWidth / error : error / halfWidth;
    if (ratio < 2)
        return word + " на " + RoundedPercent(std::fabs(halfWidth - error) / error * 100) + " %";
    const std::string times = RoundedPercent(ratio);  // two significant digits, as per cent
    const bool whole = times.find(formula::DecimalSeparator()) == std::string::npos;
    const int number = whole ? std::stoi(times) : 0;
    return word + " в " + times + " " + (!whole ? "раза" : CountForm(number, "раз", "раза", "раз"));
}

std::string VerdictText(const TMonteCarloResult& result, double value, double error)
{
    if (MonteCarloAgrees(result, value, error))
        return "согласуется с линейной оценкой";
    const std::string unreliable = "линейная оценка ненадежна: ";
    if (error == 0)
        return unreliable + "она дает нулевую погрешность";
    const double halfWidth = (result.High - result.Low) / 2;
    const double centre = (result.High + result.Low) / 2;
    const double tolerance = Tolerance(value, error);
    std::string text;
    if (std::fabs(halfWidth - error) > tolerance)
        text = "полуширина " + WidthComparison(halfWidth, error);
    if (std::fabs(centre - value) > tolerance) {
        if (!text.empty())
            text += ", ";
        text += "середина интервала смещена " + std::string(centre > value ? "вверх" : "вниз")
                + " на " + RoundedPercent(std::fabs(centre - value) / error * 100) + " % от ΔF";
    }
    return unreliable + text;
}

// "; в 3,2 % испытаний формула не определена", or the number of trials when they are fewer
// than 0,1 %.
std::string UndefinedText(const TMonteCarloResult& result)
{
    const double percent = double(result.Undefined) / double(result.Trials) * 100;
    const std::string share =
        percent >= 0.1 ? RoundedPercent(percent) + " % испытаний"
                       : std::to_string(result.Undefined) + " "
                             + CountForm(result.Undefined, "испытании", "испытаниях", "испытаниях");
    return "; в " + share + " формула не определена";
}

}  // namespace

bool MonteCarloAgrees(const TMonteCarloResult& result, double value, double error)
{
    if (!Defined(result))
        return false;
    const double tolerance = Tolerance(value, error);
    return std::fabs((result.High - result.Low) / 2 - error) <= tolerance
           && std::fabs((result.High + result.Low) / 2 - value) <= tolerance;
}

std::string MonteCarloLine(const TMonteCarloResult& result, double value, double error, int level)
{
    if (result.Cancelled)
        return "Монте-Карло: проверка прервана";
    if (result.Trials == 0)
        return "Монте-Карло: проверка не проводилась";
    std::string line = "Монте-Карло (" + TrialCountText(result.Trials) + " "
                       + CountForm(result.Trials, "испытание", "испытания", "испытаний") + "): ";
    if (!Defined(result))
        return line + "во всех испытаниях формула не определена";
    line += IntervalText(result, value, error)
            + " при p = " + std::string(ConfidenceLevelTexts.at(std::size_t(level))) + " \u2014 "
            + VerdictText(result, value, error);
    if (result.Undefined > 0)
        line += UndefinedText(result);
    return line;
}

}  // namespace measure
