/*
 * Lets account tests see which cards were created or set up again without a real lobby. The fake
 * lobby owns its cards and adds pointers to them to the lists in the current player state, so that
 * state must exist before a card is made, and the lobby must stay alive while those lists are
 * used. Cards report the values they were built with and count their set-up calls.
 */
#pragma once
// Recording stand-ins for the lobby's cards and controller.

#include <memory>
#include <string>
#include <vector>

#include "core/state/GameData.h"
#include "core/state/ILobbyUIController.h"
#include "engine/scene/Object.h"

namespace game {

class FakeRoleCard : public engine::Object, public IRoleCard {
public:
    FakeRoleCard(int itemId, int hp, int dph, std::vector<int> skills = {})
        : itemId_(itemId), hp_(hp), dph_(dph), skills_(std::move(skills)) {}
    int ItemId() const override { return itemId_; }
    int HP() const override { return hp_; }
    int Dph() const override { return dph_; }
    std::vector<int> weaponSkills() const override { return skills_; }
    // Replaces the id and the recorded details but leaves HP, Dph and the skills as constructed.
    // The counter lets a test tell a repeated set-up from none at all.
    void Init(int itemId, const std::string& charId, int level, int qualityType) override {
        itemId_ = itemId;
        charId_ = charId;
        level_ = level;
        quality_ = qualityType;
        ++inits;
    }

    int inits = 0;
    std::string charId_;
    int level_ = 0;
    int quality_ = 0;

private:
    int itemId_;
    int hp_;
    int dph_;
    std::vector<int> skills_;
};

class FakeEquipCard : public engine::Object, public IEquipCard {
public:
    FakeEquipCard(int itemId, ::game::EquipType type, int value, int valueType, std::vector<int> skills = {})
        : itemId_(itemId), type_(type), value_(value), valueType_(valueType), skills_(std::move(skills)) {}
    int ItemId() const override { return itemId_; }
    ::game::EquipType EquipType() const override { return type_; }
    int Value() const override { return value_; }
    int ValueType() const override { return valueType_; }
    std::vector<int> weaponSkills() const override { return skills_; }
    // Type, value and skills keep their constructed values; only what the call passes is recorded.
    void InitData(int itemId, const std::string& weaponId, bool isUse, int level, int qualityType,
                  bool inGameScene) override {
        itemId_ = itemId;
        weaponId_ = weaponId;
        isUse_ = isUse;
        level_ = level;
        quality_ = qualityType;
        inGameScene_ = inGameScene;
        ++inits;
    }

    int inits = 0;
    std::string weaponId_;
    bool isUse_ = false;
    int level_ = 0;
    int quality_ = 0;
    // Starts as true so that a test expecting false proves that InitData really ran with false.
    bool inGameScene_ = true;

private:
    int itemId_;
    ::game::EquipType type_;
    int value_;
    int valueType_;
    std::vector<int> skills_;
};

// Makes the cards of new entries the way the lobby does and records the rest.
class FakeLobby : public engine::Object, public ILobbyUIController {
public:
    // Records the entry, then picks the card kind by equip type alone: Weapon makes a role card,
    // anything else an equip card. An entry with Cuirass therefore ends up in AllEquips.
    void CreateItem(const BackpackItemData& data) override {
        created.push_back(data);
        PlayerData& player = *GameData::PlayerData;
        if (data.EquipType != EquipType::Weapon) {
            equips.push_back(std::make_unique<FakeEquipCard>(data.ItemId, data.EquipType, 0, 1));
            player.AllEquips.emplace_back(equips.back().get());
        } else {
            roles.push_back(std::make_unique<FakeRoleCard>(data.ItemId, 0, 0));
            player.AllRoles.emplace_back(roles.back().get());
        }
    }
    void RefreshTopInfo() override { ++topRefreshes; }
    std::vector<ServiceDeck> ServiceDecks() const override { return decks; }
    void RefreshEquipValue() override { ++equipRefreshes; }

    // Places a card directly, without adding to the created list, so a test can still assert that
    // the tested code created nothing. The returned reference stays valid as more cards are added,
    // because each card is its own heap object.
    FakeRoleCard& AddRole(int itemId, int hp = 0, int dph = 0, std::vector<int> skills = {}) {
        roles.push_back(std::make_unique<FakeRoleCard>(itemId, hp, dph, std::move(skills)));
        GameData::PlayerData->AllRoles.emplace_back(roles.back().get());
        return *roles.back();
    }
    FakeEquipCard& AddEquip(int itemId, EquipType type, int value = 0, int valueType = 1,
                            std::vector<int> skills = {}) {
        equips.push_back(std::make_unique<FakeEquipCard>(itemId, type, value, valueType, std::move(skills)));
        GameData::PlayerData->AllEquips.emplace_back(equips.back().get());
        return *equips.back();
    }

    std::vector<BackpackItemData> created;
    int topRefreshes = 0;
    int equipRefreshes = 0;
    std::vector<ServiceDeck> decks;
    // These vectors own the cards; the player state only receives their raw pointers.
    std::vector<std::unique_ptr<FakeRoleCard>> roles;
    std::vector<std::unique_ptr<FakeEquipCard>> equips;
};

}  // namespace game
