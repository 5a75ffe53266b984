/*
 * Builds the card tests' world by hand instead of loading the real tables. SetUp resets the engine
 * and player state, binds the sprites and adds two language rows; a test then adds the stat and
 * cost rows it needs through AddRow and makes its card with NewCard. Tables, player state and the
 * resource root are static, so TearDown clears or restores them to keep one test's rows out of the
 * next.
 */
#pragma once
// A clean engine, player state and small tables for the card tests, and the
// sprite sets the cards draw from.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/data/BattleTables.h"
#include "core/data/LobbyTables.h"
#include "core/state/PlayerData.h"
#include "core/state/UIConst.h"
#include "engine/app/Application.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/gfx/Sprite.h"
#include "engine/res/Resources.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"

namespace game::testing {

// Creates the table on first use, which is why TearDown can simply reset it. The row is a copy,
// and its OrderId is overwritten so that it agrees with the key.
template <class T>
void AddRow(int key, T row) {
    if (!T::Tables) T::Tables.emplace();
    row.OrderId = key;
    T::Tables->add(key, row);
}

// Numbers run from first to first + count - 1: "Sprite/slot_icon_", 1, 6 loads slot_icon_1 to
// slot_icon_6.
inline UIConst::SpriteArray NamedSprites(const std::string& prefix, int first, int count) {
    UIConst::SpriteArray sprites;
    for (int i = first; i < first + count; ++i)
        sprites.push_back(engine::Sprites::load(prefix + std::to_string(i)));
    return sprites;
}

// The lobby's sprite sets, as the lobby scene binds them (the cards use no drawings).
inline void InitCardSprites() {
    // The sets are told apart only by their order in this call. The slot icons are numbered from
    // 1, the others from 0.
    UIConst::InitSprites(NamedSprites("Sprite/quality_bg_", 0, 12), NamedSprites("Sprite/slot_icon_", 1, 6),
                         NamedSprites("Sprite/slot_bg_", 0, 6), NamedSprites("Sprite/quality_dot_", 0, 5),
                         NamedSprites("Sprite/quality_lock_", 0, 5), {});
}

class CardFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::reset();
        // Set before the sprites are loaded, as they are looked up by name among these assets.
        engine::Resources::setRoot(std::filesystem::path(GAME_BINARY_DIR) / "assets");
        InitCardSprites();
        PlayerData::ResetStatics();
        AddRow(1, Language("ui_lv", "Lv."));
        AddRow(2, Language("ui_in_use", "In use"));
    }
    void TearDown() override {
        engine::Application::reset();
        engine::Resources::setRoot(savedRoot_);
        PlayerData::ResetStatics();
        static_language_list::Tables.reset();
        static_gear_data::Tables.reset();
        static_upgrade_data::Tables.reset();
        static_gear_paper::Tables.reset();
        static_character_attribute::Tables.reset();
        static_weapon_attribute::Tables.reset();
        static_character_upgrade::Tables.reset();
    }

    static static_language_list Language(const char* id, const char* en) {
        static_language_list row;
        row.LanguageId = id;
        row.En = en;
        return row;
    }
    // The flag picks which three columns are filled: with health true a base of 100 goes to BaseHp
    // and the attack columns keep their defaults. The quality is stored in CharacterId.
    static static_upgrade_data Stats(int code, int quality, int base, int upgrade, int evolve, bool health,
                                     int cap) {
        static_upgrade_data row;
        row.Code = code;
        row.CharacterId = quality;
        (health ? row.BaseHp : row.BaseAtk) = base;
        (health ? row.UpgradeHp : row.UpgradeATK) = upgrade;
        (health ? row.EvolveHp : row.EvolveATK) = evolve;
        row.LevelCap = cap;
        return row;
    }
    // Level n costs 100 n coins and n drawings (or bottles), levels 1 to `levels`.
    template <class Table>
    static void LevelCosts(int levels) {
        for (int level = 1; level <= levels; ++level) {
            LevelCostRow row;
            row.Level = level;
            row.Gold = 100 * level;
            row.Amount = level;
            Table cost;
            // Assigns only the shared base part, so one helper serves each cost table that derives
            // from LevelCostRow.
            static_cast<LevelCostRow&>(cost) = row;
            AddRow(level, cost);
        }
    }

    template <class Card>
    Card& NewCard(engine::Transform* parent = nullptr) {
        engine::Ref<engine::SceneObject> object = engine::Prefabs::instantiate(Card::kPrefabPath, parent);
        // The prefab must carry a Card component, as the result is dereferenced unchecked. The
        // caller gets a plain reference and owns nothing.
        return *object->getComponent<Card>();
    }

    engine::HeadlessRunner runner;

private:
    // Read when the fixture is constructed, before SetUp changes the root, so TearDown can put the
    // earlier one back.
    std::filesystem::path savedRoot_ = engine::Resources::root();
};

}  // namespace game::testing
