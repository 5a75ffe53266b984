/*
 * Finds or creates the account behind a visitor key, brings an account up to the current day and
 * week, and builds the login reply. The key is hashed before it is looked up or stored. A new
 * account is inserted first and then given its hero, first challenge and achievements through a
 * Session. Refreshing hands the daily and weekly work to the other rule classes, and visitorLogin
 * reports the session's account as it stands, without refreshing it.
 */
#include "server/AccountRules.h"

#include "protocol/ReplyRecords.h"
#include "server/BattleRules.h"
#include "server/EnergyRules.h"
#include "server/Form.h"
#include "server/Grant.h"
#include "server/PatrolRules.h"
#include "server/RuleConstants.h"
#include "server/SignInRules.h"
#include "server/StoreRules.h"
#include "server/TaskRules.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace game {
namespace {

void giveStartingHero(Session& session) {
    const std::vector<std::string>& heroes = session.tables().characters;
    if (heroes.empty()) return;
    const std::size_t number = static_cast<std::size_t>(kStartHeroNumber);
    InventoryItem hero;
    // The hero number counts from 1, so number 3 would take index 2. A table too short for it
    // falls back to its first hero.
    hero.itemId = heroes.size() >= number ? heroes[number - 1] : heroes.front();
    hero.type = static_cast<int>(ItemKind::Character);
    hero.subtype = kCharacterSlot;
    hero.quality = kLowestQuality;
    hero.status = kStatusInUse;
    session.inventory().add(hero);
}

std::vector<Backpack> loginBackpack(Session& session) {
    std::vector<Backpack> backpack;
    for (const InventoryItem& item : session.inventory().all()) backpack.push_back(backpackEntry(item));
    // Drawings and bottles are counters on the account, not inventory items, so they are added as
    // totals, even when zero. An inventory of one hero gives 1 + 5 + 1 = 7 entries.
    for (int slot = kFirstGearSlot; slot <= kLastGearSlot; ++slot) {
        backpack.push_back(drawingTotal(slot, session.account().drawingsOf(slot)));
    }
    backpack.push_back(bottleTotal(session.account().expBottle));
    return backpack;
}

std::vector<std::string> finishedGuides(Session& session) {
    std::vector<std::string> names;
    Claims claims = session.claims();
    for (std::size_t i = 0; i < kGuideNames.size(); ++i) {
        // A guide is claimed by its index in kGuideNames, so reordering that list would change
        // which guide an existing claim stands for.
        if (claims.has(ClaimKind::Guide, static_cast<std::int64_t>(i))) names.emplace_back(kGuideNames[i]);
    }
    return names;
}

}  // namespace

// Nothing random goes in, so the same key gives the same text, as the lookup needs. SHA-256 yields
// 32 bytes, hence 64 characters.
std::string visitorKeyHash(std::string_view openId) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(openId.data(), openId.size(), digest, &size, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("cannot digest the visitor key");
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < size; ++i) {
        // The high half comes first: byte 0x3F becomes "3f".
        text += kHex[digest[i] >> 4];
        text += kHex[digest[i] & 0xF];
    }
    return text;
}

std::int64_t AccountRules::findOrCreate(ServerContext& context, const std::string& openId) {
    const std::string keyHash = visitorKeyHash(openId);
    if (const std::optional<std::int64_t> id = AccountStore::findByKeyHash(context.db, keyHash)) return *id;
    Account fresh;
    fresh.keyHash = keyHash;
    fresh.createdMs = context.clock.nowMs();
    fresh.energy = context.tables.limit(kConfigEnergyCap);
    fresh.patrolTime = fresh.createdMs;
    // The insert comes first because it returns the account with its id set; fresh itself keeps id
    // 0.
    Session session(context, AccountStore::insert(context.db, fresh));
    giveStartingHero(session);
    BattleRules::openFirstChallenge(session);
    TaskRules::startAchievements(session);
    return session.account().id;
}

void AccountRules::refresh(Session& session) {
    Account& account = session.account();
    const std::int64_t day = session.today();
    // A new account starts at -1, so its first refresh does the daily work. Testing for a
    // difference, not for a later day, also catches a day number that moved back.
    if (account.dayIndex != day) {
        BattleRules::refreshDay(session);
        EnergyRules::refreshDay(session);
        PatrolRules::refreshDay(session);
        StoreRules::refreshDay(session);
        SignInRules::refreshDay(session);
        TaskRules::refreshDay(session);
        // Recorded last, so the helpers above still see the day of the previous refresh.
        account.dayIndex = day;
    }
    const std::int64_t week = session.clock().weekIndex(session.now());
    if (account.weekIndex != week) {
        TaskRules::refreshWeek(session);
        account.weekIndex = week;
    }
    // Runs on every call, not just on a new day, and after any daily changes.
    EnergyRules::recover(session);
}

nlohmann::json AccountRules::visitorLogin(Session& session, const Form&) {
    const Account& account = session.account();
    LoginBody body;
    // The account keeps 64-bit numbers and the casts narrow them to int, so they must stay within
    // its range; energyTimer is passed on uncast.
    body.wallet.curGold = static_cast<int>(account.gold);
    body.wallet.curDiamond = static_cast<int>(account.diamond);
    body.wallet.curEnergy = static_cast<int>(account.energy);
    body.wallet.energyTimer = account.energyTimer;

    LoginGameData& data = body.gameData;
    data.lv = static_cast<int>(account.lv);
    data.exp = static_cast<int>(account.exp);
    data.level = static_cast<int>(account.chapter);
    data.levelData = BattleRules::chapterData(session);
    data.backpack = loginBackpack(session);
    // The values are positional: general, core, then gene.
    data.talent = {static_cast<int>(account.talentGeneral), static_cast<int>(account.talentCore),
                   static_cast<int>(account.gene)};
    data.resurrection = static_cast<int>(account.resurrection);

    body.user.id = account.id;
    // The visitor key is the only credential and the client logs every reply,
    // so it is not echoed back; the client never reads it.
    body.user.noviceGuide = finishedGuides(session);
    // The return type turns the record into JSON implicitly, through its to_json.
    return body;
}

}  // namespace game
