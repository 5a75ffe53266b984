// The player state built from the login and store replies, and the hero's
// health and attack totals.

#include <algorithm>

#include "core/common/GameDebug.h"
#include "core/data/BattleTables.h"
#include "core/data/LobbyTables.h"
#include "core/data/TabGet.h"
#include "core/state/GlabolData.h"
#include "core/state/ILobbyUIController.h"
#include "core/state/PlayerData.h"
#include "engine/res/Preferences.h"
#include "protocol/LoginData.h"
#include "protocol/StoreData.h"

namespace game {
namespace {

constexpr int kDrawingsEntry = 3;
constexpr int kExpBottleEntry = 4;
constexpr int kInUse = 2;
constexpr const char* kHeroPref = "HERO";

constexpr int kAttributeSkill = 1;  // SkillType of a lobby attribute bonus
constexpr int kAttackBonus = 1;     // ExtraType1: percent of attack
constexpr int kHealthBonus = 2;     // ExtraType1: percent of health
constexpr int kAttackValue = 1;     // card ValueType

// truncate(percent / 100 * total) in single precision, toward zero.
int PercentOf(int percent, int total) {
    return static_cast<int>(static_cast<float>(percent) / 100.0f * static_cast<float>(total));
}

bool IsCounterEntry(const Backpack& entry) {
    return entry.type == kDrawingsEntry || entry.type == kExpBottleEntry;
}

}  // namespace

void PlayerData::InitPlayerData(const LoginData& login, const StoreData& store) {
    const LoginBody& body = login.body;
    Coin = body.wallet.curGold;
    Gem = body.wallet.curDiamond;
    Energy = body.wallet.curEnergy;
    PlayerLevel = body.gameData.lv;
    curExp = body.gameData.exp;
    const static_account_level* level = static_account_level::GetTable(PlayerLevel);
    totalExp = level ? level->AccountExp : 0;
    LockLevelCount = body.gameData.level;

    PropsData = ::game::PropsData();
    for (const Backpack& entry : body.gameData.backpack) {
        if (entry.type == kDrawingsEntry) PropsData.changeDrawings(entry.subtype, entry.amount);
        if (entry.type == kExpBottleEntry) PropsData.changeExpBottle(entry.amount);
    }
    PropsData.changeAriesChestKey(store.body.store.whiteSheepKey);
    PropsData.changeBlackChestKey(store.body.store.blackSheepKey);
    PropsData.changeResurrectionCoin(body.gameData.resurrection);
    PropsData.changeGene(body.gameData.talent.gene);

    for (const std::string& name : body.user.noviceGuide) {
        const auto flag = NoviceGuide.find(name);
        if (flag != NoviceGuide.end()) flag->second = 1;
    }
    InitAllItemDatas(login);
}

void PlayerData::InitAllItemDatas(const LoginData& login) {
    for (const Backpack& entry : login.body.gameData.backpack) {
        if (IsCounterEntry(entry)) continue;
        backpackItemDatas.push_back(BackpackItemData::FromBackpack(entry));
        if (entry.status != kInUse || entry.subtype != static_cast<int>(EquipType::Weapon)) continue;
        // A character in use; with several, the last one wins.
        NowUseRoleItemId = entry.id;
        NowUseRoleCharId = entry.itemId;
        const int hero = TabGet::Get_static_character_attribute_ORDERID(entry.itemId);
        if (hero != 0) {
            engine::Preferences::instance().setInt(kHeroPref, hero);
        } else {
            // Keep the hero saved before (or the battle's default): there is no hero 0.
            GameDebug::LogError("character " + entry.itemId + " is not in static_character_attribute");
        }
    }
    UpdataAttributeData();
}

void PlayerData::UpdataAttributeData() {
    IRoleCard* hero = NowUseRoleItem.get();
    // Without a hero card the totals start from the defaults, never from the
    // previous totals, so bonuses are not added twice.
    HP = hero ? hero->HP() : kDefaultHP;
    ATK = hero ? hero->Dph() : kDefaultATK;

    ILobbyUIController* lobby = ILobbyUIController::Instance();
    std::vector<ServiceDeck> decks;
    if (lobby) decks = lobby->ServiceDecks();
    for (const ServiceDeck& deck : decks) {
        const IEquipCard* card = deck.BindEquip.get();
        if (!card || card->EquipType() == EquipType::Weapon) continue;
        (card->ValueType() == kAttackValue ? ATK : HP) += card->Value();
    }

    std::vector<int>& skills = GlabolData::WeaponSkillList;
    skills.clear();
    if (lobby) {
        for (const ServiceDeck& deck : decks) {
            if (const IEquipCard* card = deck.BindEquip.get()) {
                const std::vector<int> granted = card->weaponSkills();
                skills.insert(skills.end(), granted.begin(), granted.end());
            }
        }
        if (hero) {
            const std::vector<int> granted = hero->weaponSkills();
            skills.insert(skills.end(), granted.begin(), granted.end());
        }
        int atkAdd = 0;
        int hpAdd = 0;
        std::vector<int> applied;
        for (const int id : skills) {
            const static_gearskill_data* row = static_gearskill_data::GetTable(id);
            if (!row || row->SkillType != kAttributeSkill) continue;
            applied.push_back(id);
            if (row->ExtraType1 == kAttackBonus) atkAdd += PercentOf(row->Param1, ATK);
            if (row->ExtraType1 == kHealthBonus) hpAdd += PercentOf(row->Param1, HP);
        }
        // Only the skills that act in battle stay in the list.
        std::erase_if(skills, [&applied](int id) {
            return std::find(applied.begin(), applied.end(), id) != applied.end();
        });
        std::sort(skills.begin(), skills.end());
        HP += hpAdd;
        ATK += atkAdd;
    }
    HP += HpAdd;
    ATK += AttackAdd;
    if (lobby) lobby->RefreshEquipValue();
}

}  // namespace game
