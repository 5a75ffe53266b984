/*
 * Moves an account forward: finished tutorials, opened features, account levels and talents. Each
 * rule checks its conditions against the tables and the account first, then changes the account or
 * records a claim, and grants a reward where there is one. Tutorials are recorded by their index
 * in a list of names, while talents are kept as the highest unlocked id of each of two lines, core
 * and general. Both forms depend on the tables and lists keeping their order and ids.
 */
#include "server/ProgressRules.h"

#include "protocol/ReplyRecords.h"
#include "server/EmptyBody.h"
#include "server/Form.h"
#include "server/Grant.h"
#include "server/Refusal.h"
#include "server/RuleConstants.h"

#include <algorithm>

namespace game {
namespace {

template <std::size_t N>
bool isOneOf(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Marks a tutorial done; refuses an unknown one or a second time.
void finishGuide(Session& session, std::string_view name) {
    // The position in the list is what the claim stores, so inserting or moving names would change
    // the meaning of claims already stored. The claim is added in the same step that tests for a
    // repeat.
    const auto at = std::find(kGuideNames.begin(), kGuideNames.end(), name);
    require(at != kGuideNames.end(), RefusalCode::NotAllowed, "unknown tutorial");
    require(session.claims().add(ClaimKind::Guide, at - kGuideNames.begin()), RefusalCode::AlreadyDone,
            "tutorial already finished");
}

// The talent after `unlocked` in its line (ids rise along a line), or null.
const TalentRow* nextTalent(const ServerTables& tables, bool core, std::int64_t unlocked) {
    // Searches for the smallest id above the unlocked one, so the rows need not be sorted. With
    // ids 8, 3 and 5 in a line and 3 unlocked, the result is 5.
    const TalentRow* next = nullptr;
    for (const TalentRow& row : tables.talents) {
        if (row.core == core && row.evolveId > unlocked && (!next || row.evolveId < next->evolveId))
            next = &row;
    }
    return next;
}

}  // namespace

nlohmann::json ProgressRules::noviceGuide(Session& session, const Form& form) {
    const std::string& name = form.text("guideId");
    // Runs before the credit below, so a repeated request is refused without paying again.
    finishGuide(session, name);
    if (name == kGuidePatrol) {
        // The client credits the tutorial patrol itself, so the reply carries
        // none of it: only the account gets it here.
        addCapped(session.account().gold, kGuidePatrolGold);
        addCapped(session.account().exp, kGuidePatrolExp);
    }
    return NoviceGuideBody{};
}

nlohmann::json ProgressRules::guideReward(Session& session, const Form& form) {
    const std::string& name = form.text("guideId");
    const std::string& hero = form.text("id");
    // The tutorial and the hero are checked before the tutorial is marked done; otherwise a
    // refused pick would use up the player's one choice.
    require(isOneOf(kHeroPickGuides, name), RefusalCode::NotAllowed, "not a hero pick");
    require(isOneOf(kHeroPickChoices, hero) && session.tables().isCharacter(hero), RefusalCode::NotAllowed,
            "not a hero on offer");
    finishGuide(session, name);
    Grant grant(session);
    grant.character(hero, kLowestQuality);
    return NoviceGuideRewardBody{grant.finish()};
}

nlohmann::json ProgressRules::unlockSystem(Session& session, const Form& form) {
    const int id = form.integer("id");
    const SystemRow* row = session.tables().system(id);
    require(row != nullptr, RefusalCode::NotAllowed, "unknown feature");
    const Account& account = session.account();
    // A feature tied to chapter 3 needs the account at chapter 4 or beyond; 0 or less means no
    // chapter condition. The level condition applies in both cases.
    const bool open = (row->chapter <= 0 || account.chapter > row->chapter) && account.lv >= row->level;
    require(open, RefusalCode::NotAvailable, "feature not reached yet");
    // The result is ignored on purpose of the reply: unlocking a feature again succeeds just as
    // the first time.
    session.claims().add(ClaimKind::System, id);
    return EmptyBody{};
}

nlohmann::json ProgressRules::receiveLvReward(Session& session, const Form&) {
    Account& account = session.account();
    // The current level's row holds the price of leaving it, and the next level's row holds the
    // reward. At the top level there is no next row, so the request is refused.
    const AccountLevelRow* current = session.tables().accountLevel(static_cast<int>(account.lv));
    const AccountLevelRow* next = session.tables().accountLevel(static_cast<int>(account.lv) + 1);
    require(current && next, RefusalCode::NotAvailable, "no higher account level");
    require(account.exp >= current->exp, RefusalCode::NotAvailable, "not enough experience");
    // Surplus experience is kept: 130 with a price of 100 leaves 30. One call raises one level, so
    // further levels need further calls.
    account.exp -= current->exp;
    ++account.lv;
    Grant grant(session);
    grant.group(next->rewardId, RewardAmount::Min);
    return LevelUpRewardBody{grant.finish()};
}

nlohmann::json ProgressRules::unlockTalent(Session& session, const Form& form) {
    const int id = form.integer("id");
    const auto row = std::find_if(session.tables().talents.begin(), session.tables().talents.end(),
                                  [&](const TalentRow& r) { return r.evolveId == id; });
    require(row != session.tables().talents.end(), RefusalCode::NotAllowed, "unknown talent");
    Account& account = session.account();
    // A reference to the account's own field: the assignment at the end of the method writes the
    // new id straight into the right line.
    std::int64_t& unlocked = row->core ? account.talentCore : account.talentGeneral;
    require(id > unlocked, RefusalCode::AlreadyDone, "talent already unlocked");
    // Compares addresses, which works because both sides point into the same table of talents.
    // With 3 unlocked and 5 next, asking for 8 is refused here.
    require(nextTalent(session.tables(), row->core, unlocked) == &*row, RefusalCode::NotAllowed,
            "an earlier talent is still locked");
    require(account.lv >= row->playerLevel, RefusalCode::NotAvailable, "account level too low");
    if (row->core) {
        // The client takes one gene for a core talent, whatever its price.
        require(account.gene >= 1, RefusalCode::NotEnough, "no gene");
        --account.gene;
    } else {
        require(account.gold >= row->gold, RefusalCode::NotEnough, "not enough gold");
        account.gold -= row->gold;
    }
    // Set once the price is paid, so a refusal above leaves the line where it was.
    unlocked = id;
    session.count(Activity::TalentsUnlocked, 1);
    return EmptyBody{};
}

}  // namespace game
