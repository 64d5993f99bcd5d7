// Google Benchmark's run, then the table of figures against their budgets.
#include <benchmark/benchmark.h>

#include "budget_table.hpp"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rf::bench::printBudgetTable();
    return 0;
}
