/*
 * Formats the account's counters, finds equipment cards and empties the lists of lobby cells. The
 * mail, task and achievement lists sorted by state are static, and each PlayerData object's sort
 * dictionaries only point at them, so the lists are emptied in place. Clear, ClearMail and
 * TalentClear each reset one area; ResetStatics resets the static state and leaves the object's
 * own fields alone.
 */
#include "core/state/PlayerData.h"

#include <algorithm>
#include <cstdio>

namespace game {
namespace {

// "1234.6" -> "1,234.6": groups of three in the whole part.
std::string GroupThousands(const std::string& number) {
    const std::size_t point = std::min(number.find('.'), number.size());
    const std::size_t digitsFrom = (!number.empty() && number[0] == '-') ? 1 : 0;
    std::string out = number.substr(0, point);
    // The bound keeps a comma from landing before the first digit: "123.0" stays as it is, while
    // for "1234.6" i goes from 4 to 1 and the comma goes in there.
    for (std::size_t i = point; i > digitsFrom + 3;) {
        i -= 3;
        out.insert(i, ",");
    }
    return out + number.substr(point);
}

template <class List>
void DropDestroyed(List& list) {
    std::erase_if(list, [](const auto& cell) { return !cell; });
}

}  // namespace

PlayerData::PlayerData()
    : SortMail{{kNotDone, &UnReadMail}, {kDone, &ReadMail}, {kRewarded, &GotRewardMail}},
      SortDaily{{kNotDone, &UnDomeDaily}, {kDone, &DomeDaily}, {kRewarded, &GotDaily}},
      SortWeekly{{kNotDone, &UnDomeWeekly}, {kDone, &DomeWeekly}, {kRewarded, &GotWeekly}},
      SortAch{{kNotDone, &UnDomeAch}, {kDone, &DomeAch}, {kRewarded, &GotAch}} {}

std::string PlayerData::GetValueShowText(int value) {
    // Negative values also end here and print in full, whatever their size.
    if (value < kThousandsFrom) return std::to_string(value);
    if (value > kShowTextMax) return "9999+";
    // The quotient in single precision, as the counters have always shown it.
    const float thousands = static_cast<float>(value) / 1000.0f;
    char buffer[32];
    // Rounding can reach the next whole number: 9999999 becomes 9999.999, prints as "10000.0" and
    // shows as "10,000.0k".
    std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(thousands));
    return GroupThousands(buffer) + "k";
}

IEquipCard* PlayerData::GetEquipItem(int itemId) const {
    for (const auto& card : AllEquips) {
        // A handle whose card was destroyed is skipped. The returned pointer is borrowed and lasts
        // only as long as the card.
        if (card && card->ItemId() == itemId) return card.get();
    }
    return nullptr;
}

void PlayerData::ClearMail() {
    AllMail.clear();
    ReadMail.clear();
    UnReadMail.clear();
    GotRewardMail.clear();
    SortMail.clear();
}

void PlayerData::Clear() {
    AllDaily.clear();
    AllWeekly.clear();
    DomeDaily.clear();
    UnDomeDaily.clear();
    GotDaily.clear();
    DomeWeekly.clear();
    UnDomeWeekly.clear();
    GotWeekly.clear();
    AllAch.clear();
    DomeAch.clear();
    UnDomeAch.clear();
    GotAch.clear();
    // Cells destroyed with their screen would otherwise pile up here.
    DropDestroyed(AllTask);
}

void PlayerData::TalentClear() {
    AllTalents.clear();
    AllMainTalents.clear();
    AllMainTalentsLine.clear();
    // HP and ATK still include the old bonuses until UpdataAttributeData runs again.
    AttackAdd = HpAdd = BlockAdd = HealAdd = 0;
}

const std::vector<std::string>& PlayerData::NoviceGuideKeys() {
    // Built on first use, so the initialiser of NoviceGuide can call this during static
    // initialisation.
    static const std::vector<std::string> keys = {
        "guide_control", "guide_character", "guide_talent",        "guide_3pick1",    "guide_1stdefeat",
        "guide_patrol",  "guide_shop",      "guide_goldchallenge", "guide_1st5pick1", "guide_2nd5pick1",
    };
    return keys;
}

std::map<std::string, int> PlayerData::FreshNoviceGuide() {
    std::map<std::string, int> flags;
    for (const auto& key : NoviceGuideKeys()) flags[key] = 0;
    return flags;
}

void PlayerData::ResetStatics() {
    Coin = Gem = Energy = PlayerLevel = curExp = totalExp = NowSelectLevel = LockLevelCount = 0;
    AllLevelMap.clear();
    NowUseRoleItemId = 0;
    NowUseRoleCharId.clear();
    NowUseRoleItem = nullptr;
    // Zeroes the counters but keeps the registered drawings listeners, because assigning Listeners
    // leaves the target's own in place.
    PropsData = ::game::PropsData();
    IsLockGrowthFund2 = IsLockGrowthFund3 = IsUnlockNewMap = false;
    IsFristInit = true;
    NoviceGuide = FreshNoviceGuide();
    HP = kDefaultHP;
    ATK = kDefaultATK;
    AttackAdd = HpAdd = BlockAdd = HealAdd = 0;
    for (MailList* list : {&ReadMail, &UnReadMail, &GotRewardMail}) list->clear();
    for (MissionList* list : {&DomeDaily, &UnDomeDaily, &GotDaily, &DomeWeekly, &UnDomeWeekly, &GotWeekly}) {
        list->clear();
    }
    for (AchievementList* list : {&DomeAch, &UnDomeAch, &GotAch}) list->clear();
}

}  // namespace game
