#pragma once
// The lobby against the reference server run in the test on a loopback
// port: an account given coins, gems, materials and items before it logs
// in, its cards made and its equipment slots in place, and the detail panels
// pressed through the driver.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "account/AccountManager.h"
#include "account/HttpServerManager.h"
#include "core/state/PlayerData.h"
#include "engine/res/Preferences.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "lobby/gear/EquipItem.h"
#include "lobby/gear/EquipView.h"
#include "lobby/gear/RoleItem.h"
#include "lobby/shop/OpenOneOfFivePanel.h"
#include "server/Clock.h"
#include "server/Database.h"
#include "server/GameServer.h"
#include "server/TableLoader.h"
#include "tests/lobby/shell/LoopbackServerFixture.h"

namespace detailstest {

using game::AccountManager;
using game::PlayerData;

inline constexpr const char* kEquipPanel = "Canvas/EquipInfoPanel/Body/";
inline constexpr const char* kRolePanel = "Canvas/RoleInfoPanel/Body/";
inline constexpr const char* kResetPanel = "Canvas/DemotionPanel/Body/";

// One inventory row the account holds before it logs in.
struct Owned {
    std::string itemId;
    int type;  // 1 character, 2 equipment
    int subtype;
    int quality;
    int lv;
    int status;  // 2 worn or in use
};

struct AccountSetup {
    int gold = 0;
    int diamond = 0;
    int drawings = 0;  // of every slot
    int bottles = 0;
    std::vector<Owned> items;
};

class DetailsServerFixture : public lobbytest::LoopbackServerFixture {
protected:
    DetailsServerFixture() : LoopbackServerFixture("details-server") {
        clockMoves = false;  // the server's clock stays put; the client keeps the real time
    }

    void SetUp() override {
        LoopbackServerFixture::SetUp();
        AccountManager& account = AccountManager::Instance();
        account.ItemUpgradeData.reset();
        account.BuyRandomItemData.reset();
    }
    // Frames until every request is answered and the tweens of a press have run.
    void Settle() {
        ASSERT_TRUE(RunUntil([] { return game::HttpServerManager::Instance().InFlight() == 0; }, 10));
        ui.advance(0.8f);
        ASSERT_TRUE(RunUntil([] { return game::HttpServerManager::Instance().InFlight() == 0; }, 10));
    }
    // A press of a panel's button, then the press feedback and the reply.
    void Press(const std::string& path) {
        ASSERT_TRUE(ui.press(path)) << path << "\n" << ui.dump();
        Settle();
    }

    void OpenLobbyAs(const AccountSetup& setup) {
        AccountManager& account = AccountManager::Instance();
        ASSERT_TRUE(Complete([&](auto done) { account.Init(done); }));
        {
            game::Database db(folder / "game.db");
            const std::int64_t uid = account.GetUid();
            db.prepare(
                  "UPDATE accounts SET gold = ?, diamond = ?, exp_bottle = ?, drawing2 = ?, drawing3 = ?, "
                  "drawing4 = ?, drawing5 = ?, drawing6 = ? WHERE id = ?")
                .with(std::int64_t{setup.gold}, std::int64_t{setup.diamond}, std::int64_t{setup.bottles},
                      std::int64_t{setup.drawings}, std::int64_t{setup.drawings},
                      std::int64_t{setup.drawings}, std::int64_t{setup.drawings},
                      std::int64_t{setup.drawings}, uid)
                .run();
            for (const Owned& item : setup.items) {
                db.prepare(
                      "INSERT INTO inventory (account_id, item_id, type, subtype, quality, lv, status) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?)")
                    .with(uid, item.itemId, std::int64_t{item.type}, std::int64_t{item.subtype},
                          std::int64_t{item.quality}, std::int64_t{item.lv}, std::int64_t{item.status})
                    .run();
            }
        }
        ASSERT_TRUE(Complete([&](auto done) { account.Init(done); }));
        ASSERT_TRUE(Complete([&](auto done) { account.GetStoreData(done); }));
        Player().InitPlayerData(*account.LoginData, *account.StoreData);
        OpenLobby();
        MakeCardsAndSlots();
        PlayerData::UpdataAttributeData();
    }

    // The cards of the inventory and the equipment slots with the worn items
    // seated, where the views have not made them.
    void MakeCardsAndSlots() {
        game::EquipView& view = *Lobby().EquipView;
        if (view.ServiceDecks.empty()) {
            for (int slot = static_cast<int>(game::EquipType::Necklace);
                 slot <= static_cast<int>(game::EquipType::Shoes); ++slot) {
                view.ServiceDecks.push_back({static_cast<game::EquipType>(slot), nullptr});
                engine::SceneObject& deck = engine::SceneObject::create<engine::RectTransform>(
                    "ServiceDeck" + std::to_string(slot), &view.transform());
                view.ServiceDeckTras.emplace_back(static_cast<engine::RectTransform*>(&deck.transform()));
            }
        }
        if (Player().AllEquips.empty() && Player().AllRoles.empty()) {
            const auto entries = Player().backpackItemDatas;
            for (const game::BackpackItemData& entry : entries) Lobby().CreateItem(entry);
        }
        for (std::size_t i = 0; i < view.ServiceDecks.size(); ++i) {
            for (const auto& ref : Player().AllEquips) {
                auto* card = dynamic_cast<game::EquipItem*>(ref.get());
                if (card && card->IsUse() && card->EquipType() == view.ServiceDecks[i].EquipType &&
                    !view.ServiceDecks[i].BindEquip) {
                    view.ServiceDecks[i].BindEquip = card;
                    card->transform().setParent(view.ServiceDeckTras[i].get(), false);
                }
            }
        }
        for (const auto& ref : Player().AllRoles) {
            if (ref && ref->ItemId() == PlayerData::NowUseRoleItemId) PlayerData::NowUseRoleItem = ref;
        }
    }

    // The screen as a test artifact, /tmp/captures/details-<name>.png, without
    // the first-hero pick a fresh lobby offers over it.
    void CaptureDetails(const std::string& name) {
        if (auto* pick = Lobby().OpenOneOfFivePanel.get()) pick->sceneObject().setActive(false);
        std::filesystem::create_directories("/tmp/captures");
        EXPECT_TRUE(ui.capture("/tmp/captures/details-" + name + ".png"));
    }

    game::EquipItem& Equip(const std::string& weaponId) {
        for (const auto& ref : Player().AllEquips) {
            auto* card = dynamic_cast<game::EquipItem*>(ref.get());
            if (card && card->WeaponId() == weaponId) return *card;
        }
        ADD_FAILURE() << "no card of " << weaponId;
        throw std::runtime_error("no card");
    }
    game::RoleItem& Role(const std::string& charId) {
        for (const auto& ref : Player().AllRoles) {
            auto* card = dynamic_cast<game::RoleItem*>(ref.get());
            if (card && card->CharId() == charId) return *card;
        }
        ADD_FAILURE() << "no card of " << charId;
        throw std::runtime_error("no card");
    }
    game::EquipItem* Seated(game::EquipType type) {
        for (const game::ServiceDeck& deck : Lobby().EquipView->ServiceDecks)
            if (deck.EquipType == type) return dynamic_cast<game::EquipItem*>(deck.BindEquip.get());
        return nullptr;
    }

    // What the server now holds: its login reply, fetched again.
    const game::LoginData& ServerState() {
        AccountManager& account = AccountManager::Instance();
        EXPECT_TRUE(Complete([&](auto done) { account.Init(done); }));
        return *account.LoginData;
    }
    game::Backpack ServerItem(int id) {
        for (const game::Backpack& entry : ServerState().body.gameData.backpack)
            if (entry.id == id) return entry;
        ADD_FAILURE() << "the server holds no item " << id;
        return {};
    }
};

}  // namespace detailstest
