/*
 * Holds the parts of a request's session that need more than a getter: random picks, activity
 * counts, patrol rates and saving. Changes to the account stay in the session's own copy until
 * save writes them.
 */
#include "server/Session.h"

#include <limits>

namespace game {

Session::Session(ServerContext& context, Account account)
    : context_(context), account_(std::move(account)), now_(context.clock.nowMs()) {}

int Session::random(int min, int max) {
    if (max <= min) return min;
    // The distribution includes both ends, hence max - 1.
    std::uniform_int_distribution<int> pick(min, max - 1);
    return pick(context_.random);
}

void Session::count(Activity activity, std::int64_t amount) {
    if (amount > 0) counters().add(activity, amount);
}

int Session::patrolTier() {
    const std::optional<LevelRecord> record =
        levels().find(LevelKind::Chapter, static_cast<int>(account_.chapter));
    const LevelRecord boxes = record.value_or(LevelRecord{});
    // With boxes 1 and 2 unlocked and box 3 locked, the tier is 2.
    if (boxes.boxState(1) == kBoxLocked || boxes.boxState(2) == kBoxLocked) return 1;
    if (boxes.boxState(3) == kBoxLocked) return 2;
    return 3;
}

const AwardRow* Session::patrolRates() {
    const int chapter = static_cast<int>(account_.chapter);
    const AwardRow* rates = tables().award(chapter, patrolTier());
    return rates ? rates : tables().firstAward(chapter);
}

void Session::save() {
    AccountStore::save(db(), account_);
}

void addCapped(std::int64_t& value, std::int64_t change) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    // The sum is formed in 64 bits and then clamped: 2147483000 + 1000 becomes 2147483647.
    value = std::min(kMax, std::max(kMin, value + change));
}

}  // namespace game
