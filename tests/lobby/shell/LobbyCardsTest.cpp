// The lobby's equipment and hero cards: the card of a new item, removing
// consumed ones, sorting.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/LobbyTables.h"
#include "lobby/gear/EquipItem.h"
#include "lobby/gear/EquipView.h"
#include "lobby/gear/RoleItem.h"
#include "lobby/gear/RoleView.h"
#include "tests/lobby/shell/LobbyFixture.h"

namespace game {
namespace {

constexpr const char* kEquips = "Canvas/EquipView/equipsTraView/equipsTra";
constexpr const char* kRoles = "Canvas/RoleView/rolesTraView/rolesTra";

// The weapon id of the first gear row of a slot in the data set.
std::string GearOfSlot(int slot) {
    // Keys are expected to run from 1 without a gap: the first key with no row ends the search,
    // and rows behind it would not be seen.
    for (int key = 1; static_gear_data::Find(key); ++key) {
        if (static_gear_data::Find(key)->Type == slot) return static_gear_data::Find(key)->WeaponId;
    }
    // A function that returns a value cannot use ASSERT, so the failure is recorded and the caller
    // goes on with an empty id.
    ADD_FAILURE() << "no gear of slot " << slot;
    return {};
}

// The id is the inventory id the tests compare, not the weapon's. Status is 1 unless given; a card
// made with status 2 reports itself as in use.
BackpackItemData Gear(int id, int slot, int level, QualityType quality, int status = 1) {
    return BackpackItemData(id, GearOfSlot(slot), level, 1, BackpackItemType::Equip,
                            static_cast<EquipType>(slot), quality, status);
}

// Heroes share one character and one slot value, so they differ only in id, level and quality.
BackpackItemData Hero(int id, int level, QualityType quality) {
    return BackpackItemData(id, "C001", level, 1, BackpackItemType::Role, EquipType::Weapon, quality, 1);
}

class LobbyCardsTest : public lobbytest::LobbyFixture {
protected:
    // Keeps the inventory and the cards in step: the entry goes into the player's data first, then
    // the lobby makes the card for it. Removal is checked against both.
    void Add(const BackpackItemData& data) {
        Player().backpackItemDatas.push_back(data);
        Lobby().CreateItem(data);
    }
    // Inventory ids of the cards as the list holds them, and as the screen shows them.
    template <class List>
    static std::vector<int> Ids(const List& list) {
        std::vector<int> ids;
        // An empty entry is written as -1, so a hole in the list shows up as a wrong id instead of
        // a crash.
        for (const auto& card : list) ids.push_back(card ? card->ItemId() : -1);
        return ids;
    }
    // Reads the children in sibling order, which is the order on screen, and skips those that
    // carry no Card component.
    template <class Card>
    std::vector<int> ShownIds(const char* path) const {
        std::vector<int> ids;
        const engine::Transform& list = ui.find(path).transform();
        for (int i = 0; i < list.childCount(); ++i) {
            if (auto* card = list.child(i)->sceneObject().getComponent<Card>()) ids.push_back(card->ItemId());
        }
        return ids;
    }
};

TEST_F(LobbyCardsTest, ANewItemsCardComesFirstInItsListAndJoinsThePlayersCards) {
    OpenLobby();
    Add(Gear(1, 2, 4, QualityType::Q20));
    Add(Gear(2, 3, 7, QualityType::Q41, 2));
    Add(Hero(10, 3, QualityType::Q30));
    Add(Hero(11, 5, QualityType::Q50));

    // The two orders run opposite ways: a new card is put first on screen but last in the player's
    // list, so adding 1 and then 2 shows 2, 1 and stores 1, 2.
    EXPECT_EQ(ShownIds<EquipItem>(kEquips), (std::vector<int>{2, 1}));
    EXPECT_EQ(Ids(Player().AllEquips), (std::vector<int>{1, 2}));
    EXPECT_EQ(ShownIds<RoleItem>(kRoles), (std::vector<int>{11, 10}));
    EXPECT_EQ(Ids(Player().AllRoles), (std::vector<int>{10, 11}));

    // Index 1 is the second item added, id 2, made with slot 3, level 7 and status 2. The list
    // holds a more general card type, hence the cast.
    const auto* gear = dynamic_cast<const EquipItem*>(Player().AllEquips[1].get());
    ASSERT_NE(gear, nullptr);
    EXPECT_EQ(gear->WeaponId(), GearOfSlot(3));
    EXPECT_TRUE(gear->IsUse());  // status 2
    EXPECT_FALSE(gear->InGameScene());
    EXPECT_EQ(gear->level(), 7);
    EXPECT_EQ(gear->QualityType(), QualityType::Q41);
    const auto* hero = dynamic_cast<const RoleItem*>(Player().AllRoles[1].get());
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->CharId(), "C001");
    EXPECT_EQ(hero->Level(), 5);
    EXPECT_EQ(hero->QualityType(), QualityType::Q50);
}

TEST_F(LobbyCardsTest, RemovingDestroysTheCardsAndInventoryEntriesOfTheIdsAndIgnoresOthers) {
    OpenLobby();
    for (int id : {1, 2, 3}) Add(Gear(id, 2, 1, QualityType::Q10));
    for (int id : {11, 12}) Add(Hero(id, 1, QualityType::Q10));
    // Taken while the card still exists; the reference turns false once the object is destroyed,
    // which is how the test tells destruction from mere removal from the list.
    const engine::Ref<engine::Object> removedGear(dynamic_cast<engine::Object*>(Player().AllEquips[1].get()));

    // Ids 99 and 98 belong to no card and must change nothing.
    Lobby().RemoveEquips({2, 99});
    Lobby().RemoveRoles({11, 98});

    EXPECT_EQ(Ids(Player().AllEquips), (std::vector<int>{1, 3}));
    EXPECT_EQ(Ids(Player().AllRoles), (std::vector<int>{12}));
    std::vector<int> inventory;
    for (const BackpackItemData& data : Player().backpackItemDatas) inventory.push_back(data.ItemId);
    // Gear and heroes share one inventory, so both calls show here: of 1, 2, 3, 11, 12 the entries
    // 2 and 11 are gone and the rest keep their order.
    EXPECT_EQ(inventory, (std::vector<int>{1, 3, 12}));
    EXPECT_FALSE(removedGear);
    // The lists shrink at once, but the screen's children are read only after a frame has run.
    ui.step();
    EXPECT_EQ(ShownIds<EquipItem>(kEquips), (std::vector<int>{3, 1}));
    EXPECT_EQ(ShownIds<RoleItem>(kRoles), (std::vector<int>{12}));
}

TEST_F(LobbyCardsTest, SortingOrdersByTheKeyKeepingEqualKeysInOrderAndTheScreenFollows) {
    struct Case {
        int sortType;
        // 1 sorts the equipment list and 2 the hero list.
        int itemType;
        std::vector<int> order;
    };
    // Equipment made 1..4: (level, quality, slot) = (5, 30, 4), (9, 20, 2), (5, 50, 6), (1, 30, 2);
    // heroes 11..13: (level, quality) = (3, 40), (7, 30), (3, 50).
    const std::vector<Case> cases = {
        {1, 1, {2, 1, 3, 4}},  // level, highest first; 1 before 3
        {2, 1, {3, 1, 4, 2}},  // quality, highest first; 1 before 4
        {3, 1, {2, 4, 1, 3}},  // slot, lowest first; 2 before 4
        {7, 1, {1, 2, 3, 4}},  // no sort, only placed
        {1, 2, {12, 11, 13}},  // level; 11 before 13
        {2, 2, {13, 11, 12}},  // quality
        {3, 2, {11, 12, 13}},  // slot order asked for heroes: no sort, only placed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("sort " + std::to_string(c.sortType) + " of list " + std::to_string(c.itemType));
        // The opening builds cards from the inventory: start each case without the last one's items.
        Player().backpackItemDatas.clear();
        OpenLobby();
        // Ids rise in the order of adding, so among equal keys the lower id must come first. By
        // level, 1 and 3 both have 5 and follow 2, which has 9.
        Add(Gear(1, 4, 5, QualityType::Q30));
        Add(Gear(2, 2, 9, QualityType::Q20));
        Add(Gear(3, 6, 5, QualityType::Q50));
        Add(Gear(4, 2, 1, QualityType::Q30));
        Add(Hero(11, 3, QualityType::Q40));
        Add(Hero(12, 7, QualityType::Q30));
        Add(Hero(13, 3, QualityType::Q50));

        Lobby().SortEquipOrRole(c.sortType, c.itemType);

        if (c.itemType == 1) {
            EXPECT_EQ(Ids(Player().AllEquips), c.order);
            // Sorting must also rearrange the screen: adding left it showing 4, 3, 2, 1, and even
            // sort type 7, which keeps the list as it is, has to turn that into 1, 2, 3, 4.
            EXPECT_EQ(ShownIds<EquipItem>(kEquips), c.order);
        } else {
            EXPECT_EQ(Ids(Player().AllRoles), c.order);
            EXPECT_EQ(ShownIds<RoleItem>(kRoles), c.order);
        }
    }
}

TEST_F(LobbyCardsTest, EqualKeysKeepTheirOrderInALongList) {
    // Long enough that an unstable sort would shuffle the cards of one level.
    OpenLobby();
    constexpr int kCards = 60;
    std::vector<int> expected;
    // Builds the stable result by hand, highest level first: 2, 5, ... 59, then 1, 4, ... 58, then
    // 3, 6, ... 60, which makes twenty cards to a level.
    for (int level : {2, 1, 0}) {
        for (int id = 1; id <= kCards; ++id) {
            if (id % 3 == level) expected.push_back(id);
        }
    }
    // Level is the id modulo 3, so equal levels lie scattered through the list; slot and quality
    // are the same for all.
    for (int id = 1; id <= kCards; ++id) Add(Gear(id, 2, id % 3, QualityType::Q10));

    Lobby().SortEquipOrRole(1, 1);

    EXPECT_EQ(Ids(Player().AllEquips), expected);
    EXPECT_EQ(ShownIds<EquipItem>(kEquips), expected);
}

}  // namespace
}  // namespace game
