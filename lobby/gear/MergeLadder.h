#pragma once
// The quality ladder of merges: 10, 20, 30, 40, 41, 42, 50, 51, 52, 60, 61, 62.

namespace game {

class MergeLadder {
public:
    static constexpr int kTop = 62;
    // The next quality, or `quality` itself at the top (and off the ladder).
    static int Next(int quality);
    static int Tier(int quality) { return quality / 10; }
    static int BaseGrade(int quality) { return quality - quality % 10; }
    // The skill column a merge from `quality` opens: 1 blue, 2 purple, 3 gold, 4 red; 0 none.
    static int NewSkillColumn(int quality);
    // Mains of these qualities never start a merge-all.
    static bool SkippedByMergeAll(int quality);
};

}  // namespace game
