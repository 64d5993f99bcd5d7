#pragma once
// The figures the benchmarks measure against their budgets, printed as one compact table after
// Google Benchmark's own output: figure, measured, budget, ratio, ok.

#include <string>

namespace rf::bench {

// `measured` and `budget` in the same unit; the ratio is measured ÷ budget (≤ 1 is within).
void recordFigure(const std::string& figure, double measured, double budget, const std::string& unit);
// A figure without a budget of its own (shown for reference).
void recordReference(const std::string& figure, double measured, const std::string& unit);
// A line under the table (rows a benchmark could not measure, and why).
void recordNote(const std::string& note);
void printBudgetTable();

}  // namespace rf::bench
