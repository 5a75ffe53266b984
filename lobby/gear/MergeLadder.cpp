/*
 * Three fixed tables are searched by exact quality, and one that is not listed gets the neutral
 * answer: itself, 0 or false.
 */
#include "lobby/gear/MergeLadder.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

namespace game {
namespace {

// Order matters here, since Next returns the right-hand neighbour.
constexpr std::array kLadder{10, 20, 30, 40, 41, 42, 50, 51, 52, 60, 61, 62};
constexpr std::array<std::pair<int, int>, 4> kNewSkill{{{20, 1}, {30, 2}, {42, 3}, {52, 4}}};
constexpr std::array kSkippedByMergeAll{40, 41, 50, 51, 60, 61};

}  // namespace

int MergeLadder::Next(int quality) {
    const auto at = std::find(kLadder.begin(), kLadder.end(), quality);
    // So 42 gives 50, while 62 and an unlisted 45 return themselves.
    if (at == kLadder.end() || std::next(at) == kLadder.end()) return quality;
    return *std::next(at);
}

int MergeLadder::NewSkillColumn(int quality) {
    for (const auto& [from, column] : kNewSkill) {
        // Keyed by the quality before the merge.
        if (from == quality) return column;
    }
    return 0;
}

bool MergeLadder::SkippedByMergeAll(int quality) {
    return std::find(kSkippedByMergeAll.begin(), kSkippedByMergeAll.end(), quality) !=
           kSkippedByMergeAll.end();
}

}  // namespace game
