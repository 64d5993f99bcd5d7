/*
 * Gathers what the benchmarks measure in two lists while they run and prints both to stdout at the
 * end. Figures with and without a budget go through one put(), which tells rows apart by their
 * text alone, so the table keeps the order in which each text was first recorded. Nothing here
 * takes a lock.
 */
#include "budget_table.hpp"

#include <cstdio>
#include <vector>

namespace rf::bench {
namespace {

struct Row {
    std::string figure;
    double measured = 0.0;
    double budget = 0.0;
    bool hasBudget = false;
    std::string unit;
};

std::vector<Row>& rows() {
    static std::vector<Row> all;
    return all;
}

// A benchmark may run more than once (repetitions): its last figure stands.
void put(Row row) {
    // The replaced row keeps its place in the table; a figure whose text differs at all becomes a
    // new row.
    for (Row& r : rows()) {
        if (r.figure == row.figure) {
            r = std::move(row);
            return;
        }
    }
    rows().push_back(std::move(row));
}

std::vector<std::string>& notes() {
    static std::vector<std::string> all;
    return all;
}

}  // namespace

void recordFigure(const std::string& figure, double measured, double budget, const std::string& unit) {
    put({figure, measured, budget, true, unit});
}

void recordReference(const std::string& figure, double measured, const std::string& unit) {
    put({figure, measured, 0.0, false, unit});
}

void recordNote(const std::string& note) {
    for (const std::string& n : notes()) {
        if (n == note) return;
    }
    notes().push_back(note);
}

void printBudgetTable() {
    if (rows().empty() && notes().empty()) return;
    std::printf("\n%-52s %14s %14s %7s %4s\n", "figure", "measured", "budget", "ratio", "ok");
    for (const Row& r : rows()) {
        char measured[64];
        std::snprintf(measured, sizeof measured, "%.3g %s", r.measured, r.unit.c_str());
        if (!r.hasBudget) {
            std::printf("%-52s %14s %14s %7s %4s\n", r.figure.c_str(), measured, "-", "-", "");
            continue;
        }
        char budget[64];
        std::snprintf(budget, sizeof budget, "%.3g %s", r.budget, r.unit.c_str());
        // Compares the unrounded values: 1.004 against a budget of 1 prints as 1, ratio 1.00, and
        // still says NO. Exactly on budget is a yes.
        const bool ok = r.measured <= r.budget;
        // A budget of nothing has no ratio to speak of.
        char ratio[32] = "-";
        if (r.budget > 0.0) std::snprintf(ratio, sizeof ratio, "%.2f", r.measured / r.budget);
        std::printf("%-52s %14s %14s %7s %4s\n", r.figure.c_str(), measured, budget, ratio, ok ? "yes" : "NO");
    }
    for (const std::string& note : notes()) std::printf("%s\n", note.c_str());
}

}  // namespace rf::bench
