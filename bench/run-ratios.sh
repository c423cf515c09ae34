#!/usr/bin/env bash
# Runs the formula benchmark with repetitions in a Release build and prints the medians and the
# ratios ours / muparser. The repetitions of all benchmarks run in a random order, so a slow
# spell of a busy machine falls on both sides alike. Exits non-zero when the ratios miss their
# target.
#   bench/run-ratios.sh [REPETITIONS]   (default 10)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="$root/build/bench"
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZIRVEL_BENCH=ON \
    -DZIRVEL_TESTS=OFF >/dev/null
cmake --build "$dir" --target formula_bench
"$dir/bench/formula_bench" --benchmark_repetitions="${1:-10}" \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
