/*
 * Carries a battle from start to settlement: startGame charges energy or takes a challenge attempt
 * and notes the kind and level on the account, and levelClearing accepts just that pair, then
 * erases the note and pays out. Settling merges the run into the stored record, opens what comes
 * next and collects the reward in a Grant, whose finish supplies the reply. Chapters and
 * challenges share the record type but differ in cost, boxes and reward. A sweep pays a won
 * challenge again without a battle.
 */
#include "server/BattleRules.h"
#include "server/EmptyBody.h"

#include "server/EnergyRules.h"
#include "server/Form.h"
#include "server/Grant.h"
#include "server/Refusal.h"
#include "server/RuleConstants.h"

#include <algorithm>
#include <limits>

namespace game {
namespace {

constexpr int kWon = 1;

// Any value but 1 maps to Challenge, so callers first limit the game type to 1 or 2.
LevelKind kindOf(int gameType) {
    return gameType == 1 ? LevelKind::Chapter : LevelKind::Challenge;
}

LevelData toReply(const LevelRecord& record) {
    return {record.level, record.gameResult, record.survivalTime, record.box};
}

// One run as the client reports it, limited to its ranges by levelClearing before the helpers use
// it.
struct Outcome {
    int level = 0;
    int result = 0;
    int survivalTime = 0;
    int kills = 0;
    int bosses = 0;
};

// Result and time are raised independently, so a record can pair a win from one run with a longer
// time from another. Box states pass through untouched, and a worse run lowers nothing.
LevelRecord recordBest(LevelRecord record, const Outcome& outcome) {
    record.level = outcome.level;
    record.gameResult = std::max(record.gameResult, outcome.result);
    record.survivalTime = std::max(record.survivalTime, outcome.survivalTime);
    return record;
}

LevelRecord clearChapter(Session& session, const Outcome& outcome, Grant& grant) {
    LevelRecords levels = session.levels();
    LevelRecord record =
        recordBest(levels.find(LevelKind::Chapter, outcome.level).value_or(LevelRecord{}), outcome);
    // Boxes follow the best time, not this run's, so one long run can earn several: twice
    // kBoxSurvivalStep earns boxes 1 and 2. Only locked boxes change; otherwise a replay would
    // turn a claimed box back into an earned one.
    for (int box = 1; box <= kBoxesPerChapter; ++box) {
        if (record.survivalTime >= box * kBoxSurvivalStep && record.boxState(box) == kBoxLocked) {
            record.setBoxState(box, kBoxEarned);
        }
    }
    levels.put(LevelKind::Chapter, record);

    Account& account = session.account();
    const int next = outcome.level + 1;
    // Only a win on the furthest open chapter moves the account on: at chapter 4, winning 4 opens
    // 5 while winning 2 again changes nothing. The next chapter must also have a table row.
    if (outcome.result == kWon && outcome.level == account.chapter && next <= kLastChapter &&
        session.tables().chapter(next)) {
        account.chapter = next;
    }

    if (const AwardRow* rates = session.tables().firstAward(outcome.level)) {
        // Gold needs at least one kill but no win, while experience needs the win. Multiplying
        // before dividing keeps part minutes: 100 per minute over 90 seconds gives 150, not 100.
        // The cast widens the product so it cannot overflow an int.
        if (outcome.kills > 0)
            grant.gold(static_cast<std::int64_t>(rates->goldPerMin) * outcome.survivalTime /
                       kSecondsPerMinute);
        if (outcome.result == kWon)
            grant.exp(static_cast<std::int64_t>(rates->expPerMin) * outcome.survivalTime / kSecondsPerMinute);
    }
    grant.randomEquipment(outcome.bosses);
    session.count(Activity::ChapterPlayed, 1);
    if (outcome.result == kWon) session.count(Activity::ChapterWon, 1);
    return record;
}

// Shared by real clearings and sweeps. Kills above the row's cap earn nothing more: with a cap of
// 200, 350 kills pay for 200. Boss rewards are taken in order from the first, so two bosses grant
// the first two groups, win or lose.
void grantChallenge(const ChallengeRow& row, int kills, int bosses, bool won, Grant& grant) {
    grant.gold(static_cast<std::int64_t>(row.goldPerKill) * std::min(kills, row.killCap));
    for (int boss = 0; boss < bosses && boss < kBossesPerLevel; ++boss) {
        grant.group(row.bossRewards[static_cast<std::size_t>(boss)], RewardAmount::Min);
    }
    if (won) grant.group(row.completeReward, RewardAmount::Min);
}

// Needs a level that has a challenge row, as the row is dereferenced for the reward.
LevelRecord clearChallenge(Session& session, const Outcome& outcome, Grant& grant) {
    const ServerTables& tables = session.tables();
    LevelRecords levels = session.levels();
    LevelRecord record =
        recordBest(levels.find(LevelKind::Challenge, outcome.level).value_or(LevelRecord{}), outcome);
    levels.put(LevelKind::Challenge, record);
    const std::size_t next = static_cast<std::size_t>(tables.challengeIndex(outcome.level) + 1);
    // The next level in table order opens by gaining a blank record. The lookup keeps a repeated
    // win from overwriting a record that already holds results, and the size check stops at the
    // last row.
    if (outcome.result == kWon && next < tables.challenges.size() &&
        !levels.find(LevelKind::Challenge, tables.challenges[next].levelId)) {
        LevelRecord opened;
        opened.level = tables.challenges[next].levelId;
        levels.put(LevelKind::Challenge, opened);
    }
    grantChallenge(*tables.challenge(outcome.level), outcome.kills, outcome.bosses, outcome.result == kWon,
                   grant);
    session.count(Activity::ChallengesPlayed, 1);
    return record;
}

}  // namespace

// A stored record is what marks a challenge as open, and later ones open by winning the one
// before, so the chain needs this first record to begin.
void BattleRules::openFirstChallenge(Session& session) {
    const std::vector<ChallengeRow>& challenges = session.tables().challenges;
    if (challenges.empty()) return;
    LevelRecord first;
    first.level = challenges.front().levelId;
    session.levels().put(LevelKind::Challenge, first);
}

// Sets the allowance instead of adding to it, so unused attempts do not pile up.
void BattleRules::refreshDay(Session& session) {
    session.account().challengeAttempts = session.tables().limit(kConfigChallengeAttempts);
}

std::vector<LevelData> BattleRules::chapterData(Session& session) {
    std::vector<LevelData> data;
    for (const LevelRecord& record : session.levels().all(LevelKind::Chapter))
        data.push_back(toReply(record));
    return data;
}

nlohmann::json BattleRules::startGame(Session& session, const Form& form) {
    const int gameType = form.integer("gameType", 1, 2);
    const int level = form.integer("level");
    Account& account = session.account();
    if (kindOf(gameType) == LevelKind::Chapter) {
        const ChapterRow* chapter = session.tables().chapter(level);
        // Checked before any energy is spent, so a closed or unknown chapter costs nothing.
        require(chapter && level >= 1 && level <= account.chapter, RefusalCode::NotAllowed,
                "chapter not open");
        EnergyRules::spend(session, chapter->energyCost);
    } else {
        require(session.tables().challenge(level) && session.levels().find(LevelKind::Challenge, level),
                RefusalCode::NotAllowed, "challenge level not open");
        require(account.challengeAttempts > 0, RefusalCode::NotAvailable, "no challenge attempts left");
        --account.challengeAttempts;
    }
    // levelClearing compares against this pair. Starting another battle replaces it, so the
    // earlier one can no longer be cleared.
    account.battleType = gameType;
    account.battleLevel = level;
    StartGameBody body;
    body.energyTimer = account.energyTimer;
    return body;
}

nlohmann::json BattleRules::levelClearing(Session& session, const Form& form) {
    const int gameType = form.integer("gameType", 1, 2);
    Outcome outcome;
    outcome.level = form.integer("level");
    outcome.result = form.integer("result", 0, kWon);
    outcome.survivalTime = form.integer("survivalTime", 0, kGameTotalTime);
    outcome.kills = form.integer("killMonster", 0, std::numeric_limits<int>::max());
    outcome.bosses = form.integer("killBoss", 0, kBossesPerLevel);

    Account& account = session.account();
    require(account.battleType == gameType && account.battleLevel == outcome.level, RefusalCode::NotAllowed,
            "that level was not started");
    // Erasing the note makes a start good for one clearing: a repeat finds battle type 0, which
    // matches neither 1 nor 2, and is refused before any reward.
    account.battleType = 0;
    account.battleLevel = 0;
    session.count(Activity::MonstersKilled, outcome.kills);
    session.count(Activity::BossesKilled, outcome.bosses);

    Grant grant(session);
    const LevelRecord record = kindOf(gameType) == LevelKind::Chapter
                                   ? clearChapter(session, outcome, grant)
                                   : clearChallenge(session, outcome, grant);
    LevelClearingBody body;
    body.reward = grant.finish();
    body.levelData.push_back(toReply(record));
    return body;
}

// Builds a reply for a request that may itself be malformed, so it peeks at the fields and tests
// them instead of requiring them. Without a session, a usable type and level, or a stored record,
// the level list stays empty.
nlohmann::json BattleRules::unchangedClearing(Session* session, const Form& form) {
    LevelClearingBody body;
    const std::optional<int> gameType = form.peekInt("gameType");
    const std::optional<int> level = form.peekInt("level");
    if (session && gameType && level && (*gameType == 1 || *gameType == 2)) {
        if (const auto record = session->levels().find(kindOf(*gameType), *level)) {
            body.levelData.push_back(toReply(*record));
        }
    }
    return body;
}

nlohmann::json BattleRules::receiveLevelAward(Session& session, const Form& form) {
    const int level = form.integer("level");
    const int box = form.integer("boxIndex", 1, kBoxesPerChapter);
    LevelRecords levels = session.levels();
    std::optional<LevelRecord> record = levels.find(LevelKind::Chapter, level);
    require(record.has_value(), RefusalCode::NotAvailable, "chapter not played");
    // The claimed state is tested first so that a repeat gets AlreadyDone; the next check alone
    // would report it as not earned.
    require(record->boxState(box) != kBoxClaimed, RefusalCode::AlreadyDone, "box already claimed");
    require(record->boxState(box) == kBoxEarned, RefusalCode::NotAvailable, "box not earned");
    record->setBoxState(box, kBoxClaimed);
    levels.put(LevelKind::Chapter, *record);

    Grant grant(session);
    if (const AwardRow* award = session.tables().award(level, box))
        grant.group(award->rewardId, RewardAmount::Max);
    return receiveLevelAwardBody{grant.finish()};
}

// Levels come in table order, and those without a record, meaning not yet opened, are left out.
// The goldLevel field carries the attempts left today.
nlohmann::json BattleRules::getChallengeData(Session& session, const Form&) {
    ChallengeBody body;
    body.goldLevel = static_cast<int>(session.account().challengeAttempts);
    LevelRecords levels = session.levels();
    for (const ChallengeRow& row : session.tables().challenges) {
        if (const auto record = levels.find(LevelKind::Challenge, row.levelId))
            body.LevelData.push_back(toReply(*record));
    }
    return body;
}

nlohmann::json BattleRules::sweepGoldLevel(Session& session, const Form& form) {
    const int level = form.integer("level");
    const ChallengeRow* row = session.tables().challenge(level);
    const std::optional<LevelRecord> record = session.levels().find(LevelKind::Challenge, level);
    // An open level has a record too, so the record's result is tested as well as its presence.
    require(row && record && record->gameResult == kWon, RefusalCode::NotAllowed, "level not won yet");
    Account& account = session.account();
    require(account.challengeAttempts > 0, RefusalCode::NotAvailable, "no challenge attempts left");
    --account.challengeAttempts;
    Grant grant(session);
    // A sweep pays as a perfect run, with kills at the cap, all bosses and the win. It leaves the
    // stored record and any started battle alone, and counts as a challenge played but adds no
    // monster or boss kills.
    grantChallenge(*row, row->killCap, kBossesPerLevel, true, grant);
    session.count(Activity::ChallengesPlayed, 1);
    return SweepGoldLevelBody{grant.finish()};
}

nlohmann::json BattleRules::resurrection(Session& session, const Form&) {
    Account& account = session.account();
    require(account.resurrection > 0, RefusalCode::NotEnough, "no revive coins");
    --account.resurrection;
    return EmptyBody{};
}

}  // namespace game
