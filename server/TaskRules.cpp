/*
 * Builds the daily, weekly and achievement lists and pays out claims on them. Progress is worked
 * out anew for each list from counters, chapter or level, and the stored claims decide what shows
 * as claimed. A claim passes its checks first, is then recorded and granted, and a task claim
 * rebuilds the lists so that its reply shows the new state. Daily and weekly tasks share their
 * code through Period, while achievements use lifetime counters and one stored entry per chain,
 * first written by startAchievements.
 */
#include "server/TaskRules.h"

#include "server/Form.h"
#include "server/Grant.h"
#include "server/Refusal.h"
#include "server/RuleConstants.h"

#include <algorithm>
#include <map>
#include <optional>

namespace game {
namespace {

// These numbers stand both in the type of a mission row and in the missionType field of a request,
// so the two can be compared directly.
constexpr int kDaily = 1;
constexpr int kWeekly = 2;
// Rows of this group are never achievements.
constexpr int kHiddenTaskGroup = 401;

// Defined by exclusion: a row with any type other than 1 or 2 counts as an achievement unless its
// group is hidden.
bool isAchievement(const MissionRow& row) {
    return row.type != kDaily && row.type != kWeekly && row.taskGroup != kHiddenTaskGroup;
}

// Chapter and level ignore the period, since they are states and not sums. A code that no activity
// stands behind yields 0, so a row with such a code and a positive target never becomes ready.
std::int64_t progressOf(Session& session, const MissionRow& row, CountPeriod period) {
    switch (static_cast<TargetType>(row.targetType)) {
        case TargetType::ChapterReached:
            return session.account().chapter;
        case TargetType::AccountLevel:
            return session.account().lv;
        default: {
            const std::optional<Activity> activity = activityCountedBy(row.targetType);
            return activity ? session.counters().value(period, *activity) : 0;
        }
    }
}

// One entry of a list; the client's three kinds of entry share these members.
template <class Entry>
Entry taskOf(Session& session, const MissionRow& row, CountPeriod period, bool claimed) {
    // The state is decided on the full 64-bit progress; the number shown is capped at the target,
    // which also keeps a large counter from overflowing the int. With target 50 and a count of 73
    // the entry shows 50 and is ready.
    const std::int64_t progress = progressOf(session, row, period);
    Entry task;
    task.taskId = row.taskId;
    task.targetType = row.targetType;
    task.target = row.target;
    task.progress = static_cast<int>(std::min<std::int64_t>(progress, row.target));
    task.status = claimed ? kStateClaimed : (progress >= row.target ? kStateReady : kStateOpen);
    return task;
}

// Ties a mission type to its counters and its two claim kinds, so that a list and a claim on it
// cannot look at different periods.
struct Period {
    int type;
    CountPeriod counting;
    ClaimKind taskClaims;
    ClaimKind boxClaims;
};

constexpr Period kDailyPeriod{kDaily, CountPeriod::Day, ClaimKind::DailyTask, ClaimKind::DailyBox};
constexpr Period kWeeklyPeriod{kWeekly, CountPeriod::Week, ClaimKind::WeeklyTask, ClaimKind::WeeklyBox};

// Every value but 1 gives the weekly period, so callers must have checked the type before.
const Period& periodOf(int type) {
    return type == kDaily ? kDailyPeriod : kWeeklyPeriod;
}

// Returns a reference into the account, which lets claimTask raise the stored points in place.
std::int64_t& activeOf(Account& account, int type) {
    return type == kDaily ? account.dailyActive : account.weeklyActive;
}

// The daily or the weekly list with its points and box states.
template <class List>
List taskList(Session& session, const Period& period) {
    using Entry = typename decltype(List::task)::value_type;
    List list;
    list.active = static_cast<int>(activeOf(session.account(), period.type));
    Claims claims = session.claims();
    // Without an activity row the box list stays empty and the tasks are still listed.
    if (const ActivityRow* boxes = session.tables().activity(period.type)) {
        for (std::size_t i = 0; i < boxes->points.size(); ++i) {
            // Claims number the boxes from 1, as boxIndex in the request does. With thresholds 20
            // and 40, 25 points and no claims, box 1 is ready and box 2 open.
            const auto box = static_cast<std::int64_t>(i + 1);
            list.activeReward.push_back(claims.has(period.boxClaims, box) ? kStateClaimed
                                        : list.active >= boxes->points[i] ? kStateReady
                                                                          : kStateOpen);
        }
    }
    for (const MissionRow& row : session.tables().missions) {
        if (row.type != period.type) continue;
        list.task.push_back(
            taskOf<Entry>(session, row, period.counting, claims.has(period.taskClaims, row.taskId)));
    }
    return list;
}

// Walks the stored entries and not the table, so a chain shows just its current step. An entry
// whose task is no longer in the table is left out.
std::vector<Achievement> achievementList(Session& session) {
    std::vector<Achievement> list;
    for (const AchievementEntry& entry : session.achievements().all()) {
        if (const MissionRow* row = session.tables().missionByTask(entry.taskId)) {
            list.push_back(taskOf<Achievement>(session, *row, CountPeriod::Lifetime, entry.claimed));
        }
    }
    return list;
}

// A snapshot of the moment: a handler that changes claims or points must call this afterwards.
TaskBody allTasks(Session& session) {
    return {achievementList(session), taskList<WeeklyTaskData>(session, kWeeklyPeriod),
            taskList<DailyTaskData>(session, kDailyPeriod)};
}

// The next achievement of the chain after this row, or null at its end.
const MissionRow* nextInChain(const ServerTables& tables, const MissionRow& done) {
    // Picks the smallest orderId above the finished one, so rows may stand in any order: with
    // steps 1, 3, 2 in the table, step 1 leads to 2. Of two rows with the same orderId the first
    // is taken.
    const MissionRow* next = nullptr;
    for (const MissionRow& row : tables.missions) {
        if (isAchievement(row) && row.taskGroup == done.taskGroup && row.orderId > done.orderId &&
            (!next || row.orderId < next->orderId)) {
            next = &row;
        }
    }
    return next;
}

// The checks come before the first change, so a refused claim leaves no points or claim behind.
// The points added here are what later opens the activity boxes.
void claimTask(Session& session, const MissionRow& row, const Period& period, Grant& grant) {
    require(!session.claims().has(period.taskClaims, row.taskId), RefusalCode::AlreadyDone,
            "task already claimed");
    require(progressOf(session, row, period.counting) >= row.target, RefusalCode::NotAvailable,
            "task not done");
    session.claims().add(period.taskClaims, row.taskId);
    addCapped(activeOf(session.account(), period.type),
              period.type == kDaily ? row.dailyPoint : row.weeklyPoint);
    grant.group(row.rewardId, RewardAmount::Min);
}

void claimAchievement(Session& session, const MissionRow& row, Grant& grant) {
    Achievements achievements = session.achievements();
    std::vector<AchievementEntry> entries = achievements.all();
    const auto entry = std::find_if(entries.begin(), entries.end(),
                                    [&](const AchievementEntry& e) { return e.taskId == row.taskId; });
    // The entry holds one step of the chain, so both an earlier step already passed and a later
    // one not yet reached are refused here.
    require(entry != entries.end(), RefusalCode::NotAllowed, "not a current achievement");
    require(!entry->claimed, RefusalCode::AlreadyDone, "achievement already claimed");
    require(progressOf(session, row, CountPeriod::Lifetime) >= row.target, RefusalCode::NotAvailable,
            "achievement not reached");
    // The entry moves on to the next step instead of being marked; only the last step of a chain
    // stays as claimed. Lifetime counters are not reset, so with targets 10 and 50 and a count of
    // 60 the second step is ready at once.
    if (const MissionRow* next = nextInChain(session.tables(), row)) {
        entry->taskId = next->taskId;
    } else {
        entry->claimed = true;
    }
    // The entries are a local copy, so the change is lost unless it is put back.
    achievements.put(*entry);
    grant.group(row.rewardId, RewardAmount::Min);
}

// The box's contents as the client previews them: per kind the last row wins,
// drawings add up.
void grantActivityBox(Session& session, int rewardId, Grant& grant) {
    // Drawings are granted during the scan, the other kinds after it, when the last amount of each
    // is known. Two diamond rows of 10 and 20 grant 20, while drawing rows of 1 and 2 grant both.
    std::map<int, int> lastOfKind;
    for (const RewardRow* row : session.tables().rewardGroup(rewardId)) {
        const std::optional<int> key = parseInt(row->itemId);
        // A row whose itemId is not a number is passed over.
        if (!key) continue;
        if (*key == static_cast<int>(ItemKey::AnyDrawing)) {
            grant.randomDrawings(row->minNum);
        } else {
            lastOfKind[*key] = row->minNum;
        }
    }
    for (const auto& [key, amount] : lastOfKind) {
        if (key == static_cast<int>(ItemKey::PatrolGold)) {
            if (const AwardRow* rates =
                    session.tables().firstAward(static_cast<int>(session.account().chapter))) {
                // One unit is worth sixty minutes at the chapter's rate: 50 per minute and an
                // amount of 2 give 6000 gold. The cast comes first so that the product is formed
                // in 64 bits.
                grant.gold(static_cast<std::int64_t>(rates->goldPerMin) * amount * kSecondsPerMinute);
            }
        } else if (key == static_cast<int>(ItemKey::Diamond) ||
                   key == static_cast<int>(ItemKey::Resurrection) ||
                   key == static_cast<int>(ItemKey::WhiteKey) || key == static_cast<int>(ItemKey::BlackKey)) {
            // Keys other than these four, patrol gold and drawings grant nothing.
            grant.item(key, amount);
        }
    }
}

}  // namespace

// Stores the first row found of each group as that chain's current step, so the table must hold a
// chain's first step before its others. Positions count chains, not rows.
void TaskRules::startAchievements(Session& session) {
    Achievements achievements = session.achievements();
    std::vector<int> groups;
    int position = 0;
    for (const MissionRow& row : session.tables().missions) {
        if (!isAchievement(row) || std::find(groups.begin(), groups.end(), row.taskGroup) != groups.end())
            continue;
        groups.push_back(row.taskGroup);
        achievements.put({position++, row.taskId, false});
    }
}

// Claims, counters and points must go together: old claims would block the new day's tasks, and
// old points would open its boxes.
void TaskRules::refreshDay(Session& session) {
    session.claims().clear(ClaimKind::DailyTask);
    session.claims().clear(ClaimKind::DailyBox);
    session.counters().clear(CountPeriod::Day);
    session.account().dailyActive = 0;
}

void TaskRules::refreshWeek(Session& session) {
    session.claims().clear(ClaimKind::WeeklyTask);
    session.claims().clear(ClaimKind::WeeklyBox);
    session.counters().clear(CountPeriod::Week);
    session.account().weeklyActive = 0;
}

nlohmann::json TaskRules::getTaskData(Session& session, const Form&) {
    return allTasks(session);
}

nlohmann::json TaskRules::receiveTaskAward(Session& session, const Form& form) {
    const int missionType = form.integer("missionType");
    const MissionRow* row = session.tables().missionByTask(form.integer("taskId"));
    require(row != nullptr, RefusalCode::NotAllowed, "no such task");
    Grant grant(session);
    if (missionType == kDaily || missionType == kWeekly) {
        // Without this check a weekly task could be claimed against the daily counters.
        require(row->type == missionType, RefusalCode::NotAllowed, "task of another list");
        claimTask(session, *row, periodOf(missionType), grant);
    } else {
        require(isAchievement(*row), RefusalCode::NotAllowed, "not an achievement");
        claimAchievement(session, *row, grant);
    }
    TaskBody lists = allTasks(session);
    return GetTaskAwardBody{grant.finish(), std::move(lists.achievement), std::move(lists.weeklyTask),
                            std::move(lists.dailyTask)};
}

nlohmann::json TaskRules::receiveActiveAward(Session& session, const Form& form) {
    const int missionType = form.integer("missionType", kDaily, kWeekly);
    const int box = form.integer("boxIndex");
    const ActivityRow* boxes = session.tables().activity(missionType);
    require(boxes && box >= 1 && static_cast<std::size_t>(box) <= boxes->points.size(),
            RefusalCode::NotAllowed, "no such activity box");
    const auto index = static_cast<std::size_t>(box - 1);
    const Period& period = periodOf(missionType);
    require(activeOf(session.account(), missionType) >= boxes->points[index], RefusalCode::NotAvailable,
            "not enough activity points");
    // This call both tests and records the claim, so it must come after the points check;
    // otherwise a box refused for lack of points would already be marked as claimed.
    require(session.claims().add(period.boxClaims, box), RefusalCode::AlreadyDone, "box already claimed");
    Grant grant(session);
    // A box beyond the list of reward IDs is claimed with an empty grant.
    if (index < boxes->rewardIds.size()) grantActivityBox(session, boxes->rewardIds[index], grant);
    return GetActiveAwardBody{grant.finish()};
}

nlohmann::json TaskRules::unchangedTasks(Session* session, const Form&) {
    // Without a session there is no account to list, so the reply keeps its defaults.
    if (!session) return GetTaskAwardBody{};
    // No reward at all, so the client applies none.
    TaskBody lists = allTasks(*session);
    return GetTaskAwardBody{std::nullopt, std::move(lists.achievement), std::move(lists.weeklyTask),
                            std::move(lists.dailyTask)};
}

}  // namespace game
