// The cost of the Monte-Carlo check: a million trials of the cylinder's formula on every core,
// the shortest interval included (it should take under 150 ms on two cores), against one
// evaluation of the compiled formula. The "evaluations" counter is the check's time in units
// of one evaluation: the price of drawing, of the blocks and of the interval on top of the
// formula itself, which a million evaluations would cost alone.

#include "formula/CalcSetup.h"
#include "formula/DecimalSeparator.h"
#include "formula/DoubleFormula.h"
#include "measure/MonteCarlo.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> CylinderNames{"m", "h", "d"};
// The demo's cylinder: m = 30 g, h = 35,03 mm, d = 25 mm with their errors at p = 0,95.
const std::vector<double> CylinderMeans{30, 35.033333333333331, 25};
const std::vector<double> CylinderErrors{0.2534153967961203, 0.17485171177632691,
                                         0.13390235559292366};

formula::TMathParser& CylinderAtTheMeans()
{
    static formula::TMathParser engine;
    formula::TVarList& variables = formula::StartCalculation(engine, "(4*m/(h*pi*d^2))*10^6");
    for (std::size_t i = 0; i < CylinderNames.size(); ++i)
        variables.AddValue(CylinderNames[i], CylinderMeans[i]);
    engine.Calculate();
    return engine;
}

// Nanoseconds of one evaluation of the compiled formula, point by point.
double EvaluationTime(const formula::TDoubleFormula& formula)
{
    constexpr int Count = 1'000'000;
    double point[] = {30, 35.03, 25};
    double sum = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < Count; ++i) {
        point[0] = 30 + i * 1e-9;
        sum += formula(point);
    }
    const std::chrono::duration<double, std::nano> time = std::chrono::steady_clock::now() - start;
    benchmark::DoNotOptimize(sum);
    return time.count() / Count;
}

void CylinderEvaluation(benchmark::State& state)
{
    const formula::TDoubleFormula formula(CylinderAtTheMeans(), CylinderNames);
    double point[] = {30, 35.03, 25};
    for (auto _ : state) {
        benchmark::DoNotOptimize(point);
        benchmark::DoNotOptimize(formula(point));
    }
}

void CylinderMonteCarlo(benchmark::State& state)
{
    measure::TMonteCarloInput input;
    input.Engine = &CylinderAtTheMeans();
    input.Names = CylinderNames;
    input.Means = CylinderMeans;
    input.Errors = CylinderErrors;
    input.Trials = 1'000'000;
    const auto threads = unsigned(state.range(0));
    const double evaluation = EvaluationTime(formula::TDoubleFormula(*input.Engine, CylinderNames));
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(measure::RunMonteCarlo(input, threads));
    const std::chrono::duration<double, std::nano> time = std::chrono::steady_clock::now() - start;
    const double check = time.count() / double(state.iterations());
    state.counters["evaluations"] = check / evaluation;
    state.counters["ns_per_evaluation"] = evaluation;
}

}  // namespace

BENCHMARK(CylinderEvaluation);
// 0: one thread per core, as the window runs it; 1: a single thread.
BENCHMARK(CylinderMonteCarlo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    formula::SetDecimalSeparator(',');
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
