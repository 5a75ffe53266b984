/*
 * Runs the daily sign-in on two counters of the account: signInNum walks through the day rewards
 * and starts over, while cumulativeNum just grows and opens the boxes. refreshDay has to run
 * before signIn on a new day, or a finished cycle is refused. Replies take their progress from
 * signInState, after the counters and claims have changed.
 */
#include "server/SignInRules.h"

#include "server/Form.h"
#include "server/Grant.h"
#include "server/Refusal.h"
#include "server/RuleConstants.h"

#include <algorithm>

namespace game {
namespace {

bool signedToday(const Session& session) {
    return session.account().lastSignInDay == session.today();
}

int boxState(Session& session, int day) {
    // The claim is checked first, because cumulativeNum still reaches the day after the box is
    // taken.
    if (session.claims().has(ClaimKind::CumulativeBox, day)) return kStateClaimed;
    return session.account().cumulativeNum >= day ? kStateReady : kStateOpen;
}

}  // namespace

void SignInRules::refreshDay(Session& session) {
    // A finished cycle starts again on the first day after it.
    Account& account = session.account();
    const auto days = static_cast<std::int64_t>(session.tables().signInDays.size());
    // With 7 rows, signInNum stays 7 for the rest of the seventh day, so replies still show the
    // full cycle, and drops to 0 at the first refresh on a later day.
    if (account.signInNum >= days && account.lastSignInDay != session.today()) account.signInNum = 0;
}

SignIn SignInRules::signInState(Session& session) {
    SignIn state;
    state.cumulativeNum = static_cast<int>(session.account().cumulativeNum);
    state.signInNum = static_cast<int>(session.account().signInNum);
    for (const DayReward& row : session.tables().cumulativeDays) {
        state.cumulativeReward.push_back({row.day, boxState(session, row.day)});
    }
    return state;
}

nlohmann::json SignInRules::getSignInData(Session& session, const Form&) {
    return GetSignInBody{signInState(session), signedToday(session)};
}

nlohmann::json SignInRules::signIn(Session& session, const Form&) {
    require(!signedToday(session), RefusalCode::AlreadyDone, "already signed in today");
    Account& account = session.account();
    const std::vector<DayReward>& days = session.tables().signInDays;
    // Guards the index below: signInNum equals the row count after a full cycle, and an empty
    // table has no row 0.
    require(account.signInNum < static_cast<std::int64_t>(days.size()), RefusalCode::NotAvailable,
            "no sign-in rewards");
    // Taken before the increment, so a count of 0 gives the first row.
    const DayReward& day = days[static_cast<std::size_t>(account.signInNum)];
    ++account.signInNum;
    ++account.cumulativeNum;
    account.lastSignInDay = session.today();
    Grant grant(session);
    grant.group(day.rewardId, RewardAmount::Max);
    session.count(Activity::SignIn, 1);
    return SignInBody{grant.finish(), signInState(session), true};
}

nlohmann::json SignInRules::receiveCumulativeReward(Session& session, const Form& form) {
    const int day = form.integer("day");
    const auto& boxes = session.tables().cumulativeDays;
    const auto row =
        std::find_if(boxes.begin(), boxes.end(), [&](const DayReward& r) { return r.day == day; });
    require(row != boxes.end(), RefusalCode::NotAllowed, "no such box");
    const int state = boxState(session, day);
    require(state != kStateClaimed, RefusalCode::AlreadyDone, "box already claimed");
    require(state == kStateReady, RefusalCode::NotAvailable, "not enough days signed in");
    // Recorded before the reply is built, so signInState shows this box as claimed.
    session.claims().add(ClaimKind::CumulativeBox, day);
    Grant grant(session);
    grant.group(row->rewardId, RewardAmount::Max);
    return CumulativeSignInBody{grant.finish(), signInState(session)};
}

nlohmann::json SignInRules::unchangedSignIn(Session* session, const Form&) {
    SignInBody body;
    // Without a session the reply keeps the default progress of its body.
    if (session) {
        body.signIn = signInState(*session);
        body.signInToday = signedToday(*session);
    }
    return body;
}

nlohmann::json SignInRules::unchangedCumulative(Session* session, const Form&) {
    CumulativeSignInBody body;
    if (session) body.signIn = signInState(*session);
    return body;
}

}  // namespace game
