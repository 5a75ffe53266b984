/*
 * Declares the reply bodies as plain structs with default values and gives each its JSON
 * conversion. Larger bodies are built by nesting the small records, and the nesting is part of the
 * format. The macros at the end use the member names as JSON keys, so renaming a member changes
 * what is sent. A new member must also be added to its macro line, or it is silently left out of
 * the JSON.
 */
#pragma once
// The reply records the server fills, named and shaped as the client reads
// them (every reply is {header, body}). Until the client's account layer ships
// its records, they live here; this is the one place that changes when the
// server switches to those.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game::wire {

// The load runner takes code 0 as success and any other code as a refusal.
struct Header {
    int code = 0;
    std::string msg;
    std::string time;
};

// id is a number and itemId a string; reading JSON that has them the other way round throws.
struct Backpack {
    int id = 0;
    std::string itemId;
    int type = 0;
    int subtype = 0;
    int quality = 0;
    int lv = 0;
    int amount = 0;
    int status = 0;
};

// Written in full, with zeros and an empty backpack, so a reader cannot tell no reward from an
// empty one. Where that difference matters, as in Mail, the reward is optional.
struct Reward {
    int gold = 0;
    int diamond = 0;
    int energy = 0;
    int exp = 0;
    int resurrection = 0;
    int gene = 0;
    int whiteSheepKey = 0;
    int blackSheepKey = 0;
    std::vector<Backpack> backpack;
};

// Shared by the login, level clearing and challenge bodies, so a change to its keys reaches all
// three.
struct LevelData {
    int level = 0;
    int gameResult = 0;
    int survivalTime = 0;
    std::string box;
};

// Bodies that hold only a reward (chapter box, purchases, claims, sweeps, ...).
struct RewardBody {
    // The amounts sit one level down, as in body.reward.gold.
    Reward reward;
};

// Bodies of the operations whose reply the client does not read.
struct EmptyBody {};

// The balances are int while the timer has 64 bits, so a larger balance must be brought below
// 2147483648 before it is stored here.
struct Wallet {
    int curGold = 0;
    int curDiamond = 0;
    int curEnergy = 0;
    std::int64_t energyTimer = 0;
};

struct Talent {
    int general = 0;
    int core = 0;
    int gene = 0;
};

// lv and level are separate keys of the same type, so mixing them up compiles without a warning.
struct LoginGameData {
    int lv = 0;
    int exp = 0;
    int level = 0;
    std::vector<LevelData> levelData;
    int patrol = 0;
    std::vector<Backpack> backpack;
    Talent talent;
    int resurrection = 0;
};

// id is sent as a number; the load runner turns it into text for the uid header of later requests.
struct User {
    std::int64_t id = 0;
    std::string nickName;
    std::string openId;
    std::string account;
    std::vector<std::string> noviceGuide;
};

struct LoginBody {
    Wallet wallet;
    LoginGameData gameData;
    User user;
};

// Carries no energy balance, so a client that keeps its own must subtract the cost itself, as the
// load runner does.
struct StartGameBody {
    std::int64_t energyTimer = 0;
};

// The reward is what was gained, not the new balance: the load runner adds its gold to the ledger.
struct LevelClearingBody {
    Reward reward;
    std::vector<LevelData> levelData;
};

struct Patrol {
    std::int64_t patrolTime = 0;
    int gold = 0;
    int exp = 0;
    int gear = 0;
    int paper = 0;
    int expBottle = 0;
};

struct QuickPatrol {
    int free = 0;
    int watchAds = 0;
    int energy = 0;
};

struct PatrolBody {
    Patrol patrol;
    QuickPatrol quickPatrol;
};

// Sends the patrol record next to the reward, under the same key as in PatrolBody.
struct ReceivePatrolBody {
    Patrol patrol;
    Reward reward;
};

// gold stands directly in the body here and not inside a Reward.
struct ItemUpgradeBody {
    int gold = 0;
    std::vector<Backpack> backpack;
};

// Has no ID, so an entry can be told apart only by its place in Store's list; the order of that
// list is part of the format.
struct SupplyCrate {
    int totallyFree = 0;
    int watchAds = 0;
    int currencyPay = 0;
};

// Known by its place in the list too, for want of an ID.
struct GoldPurchase {
    int totallyFree = 0;
    int watchAds = 0;
};

// Carries its productId, so an entry can be found without relying on its place.
struct DailyGoods {
    int productId = 0;
    int totallyFree = 0;
    int watchAds = 0;
    int currencyPay = 0;
};

// JSON keys go by name, so the order of members does not matter to the client. It does matter to
// code that fills the struct by position, where neighbouring integers are easily swapped.
struct Store {
    int whiteSheepKey = 0;
    std::int64_t freeWhiteSheepBox = 0;
    int blackSheepKey = 0;
    std::int64_t freeBlackSheepBox = 0;
    int blackSheepGuarantee = 0;
    std::vector<SupplyCrate> supplyCrate;
    std::vector<GoldPurchase> goldPurchase;
    std::vector<DailyGoods> dailyGoods;
    std::vector<int> spree;
    int whiteSheepGuarantee = 0;
};

struct StoreBody {
    Store store;
};

struct SupplyBody {
    Reward reward;
    int supplyCrateGuarantee = 0;
};

// energy is the full balance, which the load runner compares with its ledger; the login wallet
// names the same amount curEnergy.
struct RecoverEnergyBody {
    std::int64_t energyTimer = 0;
    int energy = 0;
};

struct PurchaseEnergy {
    int watchAds = 0;
    int currencyPay = 0;
};

// The wrapper adds a level that must stay: the counts are found under body.purchaseEnergy.
struct PurchaseEnergyBody {
    PurchaseEnergy purchaseEnergy;
};

// backpack holds whole records, consumeItem just numbers.
struct Complex {
    int gold = 0;
    std::vector<Backpack> backpack;
    std::vector<int> consumeItem;
};

struct ComplexBody {
    Complex complex;
};

struct CumulativeReward {
    int day = 0;
    int status = 0;
};

struct SignIn {
    int cumulativeNum = 0;
    std::vector<CumulativeReward> cumulativeReward;
    int signInNum = 0;
};

// signInToday stands beside signIn and not within it, as in SignInBody; CumulativeSignInBody does
// not send it.
struct GetSignInBody {
    SignIn signIn;
    bool signInToday = false;
};

struct SignInBody {
    Reward reward;
    SignIn signIn;
    bool signInToday = false;
};

struct CumulativeSignInBody {
    Reward reward;
    SignIn signIn;
};

// The second and third tiers are absent until bought: the client unlocks a
// tier by the list being there at all.
struct GrowthFund {
    std::vector<int> firstAward;
    // An empty list is written as [] and unlocks the tier, so a bought tier with nothing claimed
    // needs an empty vector, and an unbought one nullopt.
    std::optional<std::vector<int>> secondAward;
    std::optional<std::vector<int>> thirdAward;
};

struct GrowthFundBody {
    GrowthFund growthFund;
};

// One task or achievement (the client's Achievement, WeeklyTask, DailyTask).
struct Task {
    int taskId = 0;
    int targetType = 0;
    int target = 0;
    int progress = 0;
    int status = 0;
};

// The daily or the weekly list with its activity points and boxes.
struct TaskList {
    // The boxes carry no number, so activeReward has to keep them in order. The key for the tasks
    // is the singular task.
    int active = 0;
    std::vector<int> activeReward;
    std::vector<Task> task;
};

struct TaskBody {
    std::vector<Task> achievement;
    TaskList weeklyTask;
    TaskList dailyTask;
};

// Repeats the three lists of TaskBody at the same level as the reward instead of nesting a
// TaskBody. The reward here is not optional, so it is written even when it holds nothing.
struct GetTaskAwardBody {
    Reward reward;
    std::vector<Task> achievement;
    TaskList weeklyTask;
    TaskList dailyTask;
};

using LevelList = std::vector<LevelData>;

// The one reply key that begins with a capital letter.
struct ChallengeBody {
    int goldLevel = 0;
    // The member hides the type of the same name inside this struct, which is why the vector type
    // gets its alias outside.
    LevelList LevelData;
};

// A mail without an attachment has no reward at all.
struct Mail {
    int id = 0;
    int activityId = 0;
    // The two times differ in type: sendTime is text and expireTime a number.
    std::string sendTime;
    int expireTime = 0;
    std::optional<Reward> reward;
    int status = 0;
};

struct MailBody {
    std::vector<Mail> mail;
};

// Declared ahead of the macros because the conversions of GrowthFundBody and MailBody need those
// of the records they hold.
void to_json(nlohmann::json& j, const EmptyBody&);
void from_json(const nlohmann::json& j, EmptyBody&);
void to_json(nlohmann::json& j, const GrowthFund& fund);
void from_json(const nlohmann::json& j, GrowthFund& fund);
void to_json(nlohmann::json& j, const Mail& mail);
void from_json(const nlohmann::json& j, Mail& mail);

// Members are listed once for both directions. When reading, a missing key takes the struct's
// default value instead of throwing. Records stand before the bodies that contain them, so that
// each conversion is known where it is first needed.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Header, code, msg, time)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Backpack, id, itemId, type, subtype, quality, lv, amount, status)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Reward, gold, diamond, energy, exp, resurrection, gene,
                                                whiteSheepKey, blackSheepKey, backpack)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LevelData, level, gameResult, survivalTime, box)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RewardBody, reward)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Wallet, curGold, curDiamond, curEnergy, energyTimer)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Talent, general, core, gene)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LoginGameData, lv, exp, level, levelData, patrol, backpack, talent,
                                                resurrection)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(User, id, nickName, openId, account, noviceGuide)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LoginBody, wallet, gameData, user)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(StartGameBody, energyTimer)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LevelClearingBody, reward, levelData)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Patrol, patrolTime, gold, exp, gear, paper, expBottle)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(QuickPatrol, free, watchAds, energy)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PatrolBody, patrol, quickPatrol)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ReceivePatrolBody, patrol, reward)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ItemUpgradeBody, gold, backpack)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SupplyCrate, totallyFree, watchAds, currencyPay)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GoldPurchase, totallyFree, watchAds)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(DailyGoods, productId, totallyFree, watchAds, currencyPay)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Store, whiteSheepKey, freeWhiteSheepBox, blackSheepKey,
                                                freeBlackSheepBox, blackSheepGuarantee, supplyCrate, goldPurchase,
                                                dailyGoods, spree, whiteSheepGuarantee)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(StoreBody, store)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SupplyBody, reward, supplyCrateGuarantee)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RecoverEnergyBody, energyTimer, energy)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PurchaseEnergy, watchAds, currencyPay)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PurchaseEnergyBody, purchaseEnergy)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Complex, gold, backpack, consumeItem)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ComplexBody, complex)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CumulativeReward, day, status)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SignIn, cumulativeNum, cumulativeReward, signInNum)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GetSignInBody, signIn, signInToday)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SignInBody, reward, signIn, signInToday)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CumulativeSignInBody, reward, signIn)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GrowthFundBody, growthFund)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Task, taskId, targetType, target, progress, status)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(TaskList, active, activeReward, task)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(TaskBody, achievement, weeklyTask, dailyTask)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GetTaskAwardBody, reward, achievement, weeklyTask, dailyTask)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ChallengeBody, goldLevel, LevelData)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(MailBody, mail)


}  // namespace game::wire
