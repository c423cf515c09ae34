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
#include <random>
#include <stdexcept>
#include <thread>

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

// Standard normal numbers by Marsaglia's polar method from a 64-bit Mersenne twister: both are
// defined exactly, so the numbers are the same with every compiler and library.
class TNormalSource
{
public:
    explicit TNormalSource(std::uint64_t seed) : FEngine(seed) {}

    double Next()
    {
        if (FHasSpare) {
            FHasSpare = false;
            return FSpare;
        }
        double u, v, s;
        do {
            u = Uniform();
            v = Uniform();
            s = u * u + v * v;
        } while (s >= 1 || s == 0);
        const double factor = std::sqrt(-2 * std::log(s) / s);
        FSpare = v * factor;
        FHasSpare = true;
        return u * factor;
    }

private:
    double Uniform()  // in [-1; 1), 53 random bits
    {
        return double(FEngine() >> 11) * 0x1p-52 - 1;
    }

    std::mt19937_64 FEngine;
    double FSpare = 0;
    bool FHasSpare = false;
};

// The trials' shared state; each chunk writes only its own part.
struct TTrials
{
    const formula::TDoubleFormula& Formula;
    const std::vector<double>& Means;
    std::vector<double> Deviations;  // standard deviations, by variable
    std::uint64_t Seed;
    long long Count;
    std::vector<double> Results;              // NaN where the formula is not defined
    std::vector<double> ChunkSums;            // of the defined results, by chunk
    std::vector<long long> ChunkUndefined;    // by chunk

    void RunChunk(std::size_t chunk, std::vector<double>& point)
    {
        TNormalSource normal(Mixed(Seed + chunk));
        const std::size_t begin = chunk * ChunkSize;
        const std::size_t end = std::min(begin + ChunkSize, std::size_t(Count));
        double sum = 0;
        long long undefined = 0;
        for (std::size_t k = begin; k < end; ++k) {
            for (std::size_t i = 0; i < point.size(); ++i)
                if (Deviations[i] > 0)  // a variable known exactly stays at its mean
                    point[i] = Means[i] + Deviations[i] * normal.Next();
            const double value = Formula(point.data());
            Results[k] = value;
            if (std::isnan(value))
                ++undefined;
            else
                sum += value;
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

// The shortest interval holding keep of the values, which it reorders: the window of keep
// neighbours in sorted order with the least spread. Only the values that can begin or end such
// a window are sorted, the smallest and the largest count − keep + 1.
void ShortestInterval(std::vector<double>& values, std::size_t keep, double& low, double& high)
{
    const std::size_t count = values.size();
    const std::size_t windows = count - keep + 1;
    const auto first = values.begin();
    if (windows < keep) {
        std::nth_element(first, first + std::ptrdiff_t(windows), values.end());
        std::sort(first, first + std::ptrdiff_t(windows));
        std::nth_element(first + std::ptrdiff_t(windows), first + std::ptrdiff_t(keep - 1),
                         values.end());
        std::sort(first + std::ptrdiff_t(keep), values.end());
    } else {
        std::sort(first, values.end());
    }
    std::size_t best = 0;
    for (std::size_t i = 1; i < windows; ++i)
        if (values[i + keep - 1] - values[i] < values[best + keep - 1] - values[best])
            best = i;
    low = values[best];
    high = values[best + keep - 1];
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
    TTrials trials{formula, input.Means, {}, SeedOf(input), result.Trials, {}, {}, {}};
    for (const double error : input.Errors)
        trials.Deviations.push_back(error / z);
    const std::size_t chunks = (std::size_t(result.Trials) + ChunkSize - 1) / ChunkSize;
    trials.Results.resize(std::size_t(result.Trials));
    trials.ChunkSums.resize(chunks);
    trials.ChunkUndefined.resize(chunks);

    if (threads == 0)
        threads = std::max(1u, std::thread::hardware_concurrency());
    threads = unsigned(std::min<std::size_t>(threads, chunks));
    std::vector<std::vector<double>> points(threads, input.Means);  // each thread's own
    std::atomic<std::size_t> nextChunk{0};
    std::atomic<bool> cancelled{false};
    const auto work = [&](unsigned thread) {
        for (;;) {
            if (input.Cancel != nullptr && input.Cancel->load(std::memory_order_relaxed)) {
                cancelled = true;
                return;
            }
            const std::size_t chunk = nextChunk++;
            if (chunk >= chunks)
                return;
            trials.RunChunk(chunk, points[thread]);
        }
    };
    {
        std::vector<std::jthread> helpers;
        for (unsigned thread = 1; thread < threads; ++thread)
            helpers.emplace_back(work, thread);
        work(0);
    }  // the helpers join here
    if (cancelled) {
        result.Cancelled = true;
        return result;
    }

    double sum = 0;  // chunk by chunk in order, so the rounding is the same every time
    for (std::size_t chunk = 0; chunk < chunks; ++chunk) {
        sum += trials.ChunkSums[chunk];
        result.Undefined += trials.ChunkUndefined[chunk];
    }
    std::vector<double>& values = trials.Results;
    values.erase(std::remove_if(values.begin(), values.end(), [](double x) { return std::isnan(x); }),
                 values.end());
    if (values.empty())
        return result;
    result.Mean = sum / double(values.size());
    // ceil(p · defined), in whole numbers: p is a whole number of thousandths.
    const auto thousandths = std::size_t(std::lround(p * 1000));
    const std::size_t keep = (values.size() * thousandths + 999) / 1000;
    ShortestInterval(values, keep, result.Low, result.High);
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
    TRoundingPlaces places = error > 0 ? RoundingPlaces(value, error)
                                       : RoundingPlaces(centre, halfWidth);
    std::string low = RoundedAtPlace(result.Low, places.Place, places.Exponent);
    std::string high = RoundedAtPlace(result.High, places.Place, places.Exponent);
    if (low == high && halfWidth > 0) {
        places = RoundingPlaces(centre, halfWidth);
        low = RoundedAtPlace(result.Low, places.Place, places.Exponent);
        high = RoundedAtPlace(result.High, places.Place, places.Exponent);
    }
    std::string text = "[" + low + "; " + high + "]";
    if (places.Exponent != 0)
        text += "\u00B7" "10^" + std::to_string(places.Exponent);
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
    return word + " в " + times + " "
           + (!whole ? "раза" : CountForm(number, "раз", "раза", "раз"));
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

std::string MonteCarloLine(const TMonteCarloResult& result, double value, double error,
                           int level)
{
    if (result.Cancelled)
        return "Монте-Карло: проверка прервана";
    if (result.Trials == 0)
        return "Монте-Карло: проверка не проводилась";
    std::string line = "Монте-Карло (" + TrialCountText(result.Trials) + " "
                       + CountForm(result.Trials, "испытание", "испытания", "испытаний") + "): ";
    if (!Defined(result))
        return line + "во всех испытаниях формула не определена";
    line += IntervalText(result, value, error) + " при p = "
            + std::string(ConfidenceLevelTexts.at(std::size_t(level))) + " \u2014 "
            + VerdictText(result, value, error);
    if (result.Undefined > 0)
        line += UndefinedText(result);
    return line;
}

}  // namespace measure
