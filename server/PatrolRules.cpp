/*
 * Turns patrolled minutes into gold, experience, gear, drawings and bottles, and grants them. An
 * idle claim measures its minutes from the account's patrolTime and then restarts that time; a
 * quick patrol uses a fixed length from the tables and leaves patrolTime alone. Both go through
 * the same income calculation and the same granting steps. Quick patrols are limited by three
 * counters on the account, which refreshDay() sets back to their table values.
 */
#include "server/PatrolRules.h"

#include "protocol/ReplyRecords.h"
#include "server/EnergyRules.h"
#include "server/Form.h"
#include "server/Grant.h"
#include "server/Refusal.h"
#include "server/RuleConstants.h"

#include <algorithm>

namespace game {
namespace {

// Counts whole intervals: 125 minutes at an interval of 60 give 2. An interval of 0 or less yields
// nothing, which also avoids dividing by zero.
std::int64_t perInterval(std::int64_t minutes, int interval) {
    return interval > 0 ? minutes / interval : 0;
}

Patrol income(Session& session, std::int64_t minutes) {
    Patrol patrol;
    patrol.patrolTime = session.account().patrolTime;
    // Without rates no income is filled in, and just the start time is set.
    if (const AwardRow* rates = session.patrolRates()) {
        patrol.gold = static_cast<int>(minutes * rates->goldPerMin);
        patrol.exp = static_cast<int>(minutes * rates->expPerMin);
        patrol.gear = static_cast<int>(perInterval(minutes, rates->equipmentInterval));
        patrol.paper = static_cast<int>(perInterval(minutes, rates->paperInterval));
        patrol.expBottle = static_cast<int>(perInterval(minutes, rates->pillInterval));
    }
    return patrol;
}

std::int64_t minutesPatrolled(const Session& session) {
    // A start time in the future counts as 0, and time beyond the cap earns nothing more. The
    // division then drops the unfinished minute, so 90 seconds count as 1.
    const std::int64_t elapsed = std::clamp<std::int64_t>(session.now() - session.account().patrolTime, 0,
                                                          session.tables().patrolCapMs());
    return elapsed / kMsPerMinute;
}

void grantIncome(const Patrol& patrol, Grant& grant) {
    grant.gold(patrol.gold);
    grant.exp(patrol.exp);
    grant.randomEquipment(patrol.gear);
    for (int i = 0; i < patrol.paper; ++i) grant.randomDrawings(1);
    grant.bottles(patrol.expBottle);
}

}  // namespace

void PatrolRules::refreshDay(Session& session) {
    Account& account = session.account();
    const ServerTables& tables = session.tables();
    // The counters are overwritten, not added to, so unused quick patrols do not carry over.
    account.quickFree = tables.limit(kConfigQuickPatrolFree);
    account.quickAds = tables.limit(kConfigQuickPatrolVideo);
    account.quickEnergy = tables.limit(kConfigQuickPatrolEnergyBuys);
}

nlohmann::json PatrolRules::getPatrolData(Session& session, const Form&) {
    const Account& account = session.account();
    PatrolBody body;
    // A preview: patrolTime stays put, so asking again does not use up any income.
    body.patrol = income(session, minutesPatrolled(session));
    body.quickPatrol = {static_cast<int>(account.quickFree), static_cast<int>(account.quickAds),
                        static_cast<int>(account.quickEnergy)};
    return body;
}

nlohmann::json PatrolRules::receivePatrolAward(Session& session, const Form&) {
    const std::int64_t minutes = minutesPatrolled(session);
    // A refusal here leaves patrolTime unchanged, so the seconds gathered so far still count
    // towards the first minute.
    require(minutes > 0, RefusalCode::NotAvailable, "nothing gathered yet");
    Grant grant(session);
    grantIncome(income(session, minutes), grant);
    // Restarts the patrol after the income is worked out and before the reply is built, so that
    // the reply below carries the new start time with no income. Part minutes and unfinished
    // intervals are lost at this point.
    session.account().patrolTime = session.now();
    session.count(Activity::PatrolsClaimed, 1);
    receivePatrolBody body;
    body.patrol = income(session, 0);
    body.reward = grant.finish();
    return body;
}

nlohmann::json PatrolRules::receiveQuickPatrolAward(Session& session, const Form& form) {
    const auto type = static_cast<QuickType>(form.integer("quickType"));
    const std::optional<int> minutes = session.tables().configInt(kConfigQuickPatrolMinutes);
    // Checked before a counter or energy is taken, so a missing length costs the player nothing.
    require(minutes.has_value(), RefusalCode::NotAvailable, "quick patrol has no length");
    Account& account = session.account();
    switch (type) {
        case QuickType::Free:
            require(account.quickFree > 0, RefusalCode::NotAvailable, "no free quick patrol left");
            --account.quickFree;
            break;
        case QuickType::Video:
            require(account.quickAds > 0, RefusalCode::NotAvailable, "no video quick patrol left");
            --account.quickAds;
            break;
        case QuickType::Energy: {
            const std::optional<int> cost = session.tables().configInt(kConfigQuickPatrolEnergy);
            require(cost.has_value(), RefusalCode::NotAvailable, "quick patrol has no energy price");
            require(account.quickEnergy > 0, RefusalCode::NotAvailable, "no energy quick patrol left");
            // Comes after the price and counter checks, so no energy is spent on a patrol that
            // they refuse.
            EnergyRules::spend(session, *cost);
            --account.quickEnergy;
            break;
        }
        default:
            throw Refusal(RefusalCode::BadRequest, "unknown quick patrol type");
    }
    Grant grant(session);
    // With a length of 300 minutes and 10 gold per minute, this grants 3000 gold. The idle cap is
    // not applied here.
    grantIncome(income(session, *minutes), grant);
    session.count(Activity::PatrolsClaimed, 1);
    return receiveQuickPatrolBody{grant.finish()};
}

}  // namespace game
