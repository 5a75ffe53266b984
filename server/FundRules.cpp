/*
 * Shows and pays out a level-based reward track in three tiers. Whether a tier is bought is a flag
 * on the account, while each reward taken is a claim keyed by tier and row. The replies are
 * rebuilt from those two and the account level, so no reward state is stored separately.
 */
#include "server/FundRules.h"

#include "protocol/ReplyRecords.h"
#include "server/Form.h"
#include "server/Grant.h"
#include "server/Refusal.h"
#include "server/RuleConstants.h"

namespace game {
namespace {

constexpr int kFreeTier = 1;
constexpr int kLastTier = 3;

// Relies on the claim kinds of the three tiers having consecutive values: tier 3 is FundTier1 plus
// 2.
ClaimKind claimOf(int tier) {
    return static_cast<ClaimKind>(static_cast<int>(ClaimKind::FundTier1) + tier - 1);
}

bool tierBought(const Account& account, int tier) {
    return tier == kFreeTier || (tier == 2 && account.fund2 != 0) || (tier == 3 && account.fund3 != 0);
}

// Gives one state per fund row, in table order, so a position in the list stands for a row. A
// claim is tested before the level.
std::vector<int> tierStates(Session& session, int tier) {
    std::vector<int> states;
    Claims claims = session.claims();
    for (const FundRow& row : session.tables().fund) {
        if (claims.has(claimOf(tier), row.orderId)) {
            states.push_back(kStateClaimed);
        } else {
            states.push_back(session.account().lv >= row.level ? kStateReady : kStateOpen);
        }
    }
    return states;
}

GrowthFundBody fundOf(Session& session) {
    GrowthFundBody body;
    body.growthFund.firstAward = tierStates(session, kFreeTier);
    if (tierBought(session.account(), 2)) body.growthFund.secondAward = tierStates(session, 2);
    if (tierBought(session.account(), 3)) body.growthFund.thirdAward = tierStates(session, 3);
    return body;
}

}  // namespace

nlohmann::json FundRules::getGrowthFundData(Session& session, const Form&) {
    return fundOf(session);
}

// The range check lets only 2 and 3 through, which is why the choice below can treat anything but
// 2 as tier 3.
nlohmann::json FundRules::unlockGrowthFundLevel(Session& session, const Form& form) {
    // A bought tier: the store takes the payment, so unlocking again changes nothing.
    const int tier = form.integer("id", kFreeTier + 1, kLastTier);
    (tier == 2 ? session.account().fund2 : session.account().fund3) = 1;
    return fundOf(session);
}

nlohmann::json FundRules::receiveGrowthFundAward(Session& session, const Form& form) {
    const int tier = form.integer("fundId", kFreeTier, kLastTier);
    const int id = form.integer("id");
    const FundRow* row = session.tables().fundRow(id);
    require(row != nullptr, RefusalCode::NotAllowed, "no such fund row");
    require(tierBought(session.account(), tier), RefusalCode::NotAllowed, "fund tier not bought");
    require(session.account().lv >= row->level, RefusalCode::NotAvailable, "account level too low");
    // Adding the claim is also the test for a duplicate, so it comes after the other checks and
    // before anything is granted.
    require(session.claims().add(claimOf(tier), id), RefusalCode::AlreadyDone, "fund reward already claimed");
    Grant grant(session);
    // Tiers count from 1 and the rewards from 0, so tier 2 reads rewards[1].
    const std::vector<const RewardRow*> rows =
        session.tables().rewardGroup(row->rewards[static_cast<std::size_t>(tier - 1)]);
    // Only the first row of the group is paid, at its maxNum; an empty group adds nothing to the
    // grant.
    if (!rows.empty()) grant.row(*rows.front(), rows.front()->maxNum);
    return GrowthFundAwardBody{grant.finish()};
}

nlohmann::json FundRules::unchangedFund(Session* session, const Form&) {
    if (!session) return GrowthFundBody{};
    return fundOf(*session);
}

}  // namespace game
