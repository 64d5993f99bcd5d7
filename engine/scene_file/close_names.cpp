/*
 * Builds the tail of an error message about an unknown name. suggestNames measures the edit
 * distance from the wrong name to each candidate, keeps those tied for the smallest, and falls
 * back to listing the candidates when even the closest is too far off.
 */
#include "engine/scene_file/close_names.hpp"

#include <algorithm>
#include <cctype>

namespace rf {
namespace {

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Edit distance, ignoring case: "gameManager" is one mistake away from "GameManager", not zero.
std::size_t distance(std::string_view a, std::string_view b) {
    // Two rows of the table are enough: previous holds the distances for the first i - 1 letters
    // of a, current those for i.
    std::vector<std::size_t> previous(b.size() + 1);
    std::vector<std::size_t> current(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t change = a[i - 1] == b[j - 1] ? 0 : lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1;
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + change});
        }
        std::swap(previous, current);
    }
    const std::size_t d = previous[b.size()];
    return d == 0 && a != b ? 1 : d;
}

}  // namespace

std::string suggestNames(std::string_view wrong, const std::vector<std::string>& candidates) {
    if (candidates.empty()) return {};
    // Longer names may hold more mistakes: 5 letters allow 2, 12 allow 4. Starting best one above
    // the limit keeps farther candidates out of closest.
    const std::size_t allowed = std::max<std::size_t>(2, wrong.size() / 3);
    std::size_t best = allowed + 1;
    std::vector<std::string> closest;
    for (const auto& candidate : candidates) {
        const std::size_t d = distance(wrong, candidate);
        // A nearer candidate throws out those gathered so far; a tie joins them, once even if the
        // list repeats it.
        if (d < best) {
            best = d;
            closest = {candidate};
        } else if (d == best && std::find(closest.begin(), closest.end(), candidate) == closest.end()) {
            closest.push_back(candidate);
        }
    }
    std::string out;
    if (best <= allowed) {
        out = "; did you mean ";
        for (std::size_t i = 0; i < closest.size(); ++i) {
            if (i > 0) out += i + 1 == closest.size() ? " or " : ", ";
            out += "\"" + closest[i] + "\"";
        }
        return out + "?";
    }
    if (candidates.size() > 12) return {};
    out = " (one of: ";
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (i > 0) out += ", ";
        out += candidates[i];
    }
    return out + ")";
}

}  // namespace rf
