/*
 * Changes the player's items: wearing them, raising or resetting their levels, and merging copies
 * into a higher quality. Items are handled as copies and must be written back through the
 * inventory, while gold and materials are changed directly in the session's account. Level costs
 * come from one table that both upgrades and refunds read, so a reset and a consumed material give
 * back by the same sums. Merging runs through MergeResult, either once for chosen ids or
 * repeatedly for a whole kind, and it gathers the reply along the way.
 */
#include "server/GearRules.h"

#include "protocol/ReplyRecords.h"
#include "server/EmptyBody.h"
#include "server/Form.h"
#include "server/Grant.h"
#include "server/Refusal.h"
#include "server/RuleConstants.h"

#include <algorithm>
#include <map>
#include <set>

namespace game {
namespace {

// The numbers of UpgradeType and MergeType arrive in request fields and those of CostType in the
// merge table, so they must not be renumbered.
enum class UpgradeType : int { OneLevel = 1, AllLevels = 2, Reset = 3 };
enum class MergeType : int { One = 1, AllCharacters = 2, AllEquipment = 3 };
enum class CostType : int { SameItem = 1, SameSlot = 2 };
// The ids count the main as well, so these bounds allow one or two materials.
constexpr std::size_t kMinMergeIds = 2;
constexpr std::size_t kMaxMergeIds = 3;
// Mains that the merge-all takes: the base grades below the sub-graded tiers.
constexpr std::array<int, 3> kMergeAllQualities{10, 20, 30};

// Hands out a copy: a change reaches the inventory only through update.
InventoryItem ownedItem(Session& session, std::int64_t id) {
    const std::optional<InventoryItem> item = session.inventory().find(id);
    require(item.has_value(), RefusalCode::NotAllowed, "not the player's item");
    return *item;
}

// With a quality of 21 the remainder is 1, so it is a sub-grade of tier 2, while 20 is that tier's
// base grade.
bool isSubGrade(int quality) {
    return quality % 10 != 0;
}
int tierOf(int quality) {
    return quality / 10;
}

// The counter an upgrade of this item spends: bottles for a character, the
// drawings of its slot for equipment.
std::int64_t& materialOf(Session& session, const InventoryItem& item) {
    // The result refers to a field of the session's account, so adding to it or taking from it
    // changes the account at once.
    Account& account = session.account();
    if (item.isCharacter()) return account.expBottle;
    std::int64_t* drawings = account.drawings(item.subtype);
    require(drawings != nullptr, RefusalCode::NotAllowed, "equipment of no gear slot");
    return *drawings;
}

Backpack materialTotal(const InventoryItem& item, std::int64_t held) {
    return item.isCharacter() ? bottleTotal(held) : drawingTotal(item.subtype, held);
}

// Characters share one fixed slot in the cap table, while equipment is looked up by its own.
int capOf(Session& session, const InventoryItem& item) {
    return session.tables().levelCap(item.isCharacter() ? kCharacterSlot : item.subtype, item.quality);
}

// Takes one level step when it is affordable; false when it is not.
bool stepUp(Session& session, InventoryItem& item, std::int64_t& material, std::int64_t& goldSpent) {
    // The cost row is that of the level being left: going from 3 to 4 pays row 3. refundOf counts
    // in the same way, and the two must stay in step.
    const LevelCost* cost = session.tables().levelCost(item.isCharacter(), item.lv);
    Account& account = session.account();
    // Everything is checked before anything is paid, so a false result leaves the item and the
    // account as they were. A level without a cost row also ends the climb.
    if (!cost || item.lv >= capOf(session, item) || account.gold < cost->gold || material < cost->amount) {
        return false;
    }
    account.gold -= cost->gold;
    material -= cost->amount;
    goldSpent += cost->gold;
    ++item.lv;
    return true;
}

// Whether `material` may feed a merge of `main` by the formula's cost type.
bool feedsMerge(const InventoryItem& main, const InventoryItem& material, const CombineRow& formula) {
    // A main cannot consume itself, and neither sub-graded items nor items in use are ever eaten,
    // whatever the cost type.
    if (material.id == main.id || material.type != main.type || isSubGrade(material.quality) ||
        material.status == kStatusInUse) {
        return false;
    }
    switch (static_cast<CostType>(formula.costType)) {
        case CostType::SameItem:
            return material.itemId == main.itemId && material.quality == main.quality;
        case CostType::SameSlot:
            if (material.subtype != main.subtype) return false;
            // A sub-graded main takes base items of its tier: 21 accepts 20, as both divide to 2.
            // A base main needs exactly its own quality.
            return isSubGrade(main.quality) ? tierOf(material.quality) == tierOf(main.quality)
                                            : material.quality == main.quality;
    }
    return false;
}

// What the levels of an item cost, from level 1 up to its own.
struct LevelRefund {
    std::int64_t gold = 0;
    std::int64_t material = 0;
};

LevelRefund refundOf(Session& session, const InventoryItem& item) {
    LevelRefund refund;
    // An item of level 4 gets back rows 1, 2 and 3. At level 1 the loop does not run and the
    // refund is zero.
    for (int level = 1; level < item.lv; ++level) {
        if (const LevelCost* cost = session.tables().levelCost(item.isCharacter(), level)) {
            refund.gold += cost->gold;
            refund.material += cost->amount;
        }
    }
    return refund;
}

// One merge request's result as it is built: a levelled material gives its
// levels back as a reset would, so no merge throws levels away.
class MergeResult {
public:
    explicit MergeResult(Session& session) : session_(session) {}

    // Moves the main one step up the ladder and uses up the materials.
    void merge(InventoryItem& main, const std::vector<InventoryItem>& materials) {
        // The main is changed in place, so the caller's copy carries the new quality into the
        // reply and into later rounds of a merge-all.
        main.quality = nextQuality(main.quality);
        const int cap = capOf(session_, main);
        // A cap of 0 or less is not applied, as it would push the level below 1.
        if (cap > 0) main.lv = std::min(main.lv, cap);
        Inventory inventory = session_.inventory();
        inventory.update(main);
        for (const InventoryItem& material : materials) {
            refund(material);
            inventory.remove(material.id);
            complex_.consumeItem.push_back(static_cast<int>(material.id));
        }
        session_.count(Activity::ItemsMerged, 1);
    }

    // The reply: the merged items given, then the new totals of the refunded materials.
    Complex finish(const std::vector<InventoryItem>& merged) {
        Complex result = complex_;
        for (const InventoryItem& item : merged) result.backpack.push_back(backpackEntry(item));
        // The totals are read only now, after all the merges, so a slot refunded several times
        // appears once with its final amount.
        for (const auto& [slot, item] : refunded_)
            result.backpack.push_back(materialTotal(item, materialOf(session_, item)));
        return result;
    }

private:
    void refund(const InventoryItem& material) {
        const LevelRefund back = refundOf(session_, material);
        // A material that never cost anything adds no total to the reply.
        if (back.gold == 0 && back.material == 0) return;
        addCapped(session_.account().gold, back.gold);
        addCapped(materialOf(session_, material), back.material);
        complex_.gold += static_cast<int>(back.gold);
        // The first item of a slot is enough, since only its kind and slot are used for the total.
        // One request merges a single kind, so a character and a piece of equipment cannot meet
        // under the same key.
        refunded_.emplace(material.subtype, material);
    }

    Session& session_;
    Complex complex_;
    std::map<int, InventoryItem> refunded_;  // one item per refunded slot, or the bottles
};

Complex mergeChosen(Session& session, const std::string& idsText) {
    // The parser has already turned away repeated ids, so no item can count as two materials or as
    // its own material.
    const std::vector<std::int64_t> ids = parseMergeIds(idsText);
    require(!ids.empty(), RefusalCode::BadRequest, "ids must be [main,material] or [main,material,material]");
    InventoryItem main = ownedItem(session, ids.front());
    // nextQuality gives 0 at the end of the ladder, and without this check the merge would store
    // that as the quality.
    require(nextQuality(main.quality) != 0, RefusalCode::NotAllowed, "the item cannot merge further");
    const CombineRow* formula = session.tables().combine(main.quality);
    // The first id is the main and does not count: three ids fit only a formula that asks for 2
    // materials.
    require(formula && static_cast<std::size_t>(formula->costNum) == ids.size() - 1, RefusalCode::NotAllowed,
            "wrong number of materials");
    std::vector<InventoryItem> materials;
    for (std::size_t i = 1; i < ids.size(); ++i) {
        const InventoryItem material = ownedItem(session, ids[i]);
        // feedsMerge would turn this item away too; the separate check gives the player a clearer
        // reason.
        require(material.status != kStatusInUse, RefusalCode::NotAllowed, "a material is worn or in use");
        require(feedsMerge(main, material, *formula), RefusalCode::NotAllowed, "a material does not fit");
        materials.push_back(material);
    }
    MergeResult result(session);
    result.merge(main, materials);
    return result.finish({main});
}

// Merge-all visits the highest levels first, so a levelled copy is a main.
bool visitedBefore(const InventoryItem& a, const InventoryItem& b) {
    // Equal levels are ordered by id, so the same inventory is always visited in the same order.
    return a.lv != b.lv ? a.lv > b.lv : a.id < b.id;
}

bool takenByMergeAll(int quality) {
    return std::find(kMergeAllQualities.begin(), kMergeAllQualities.end(), quality) !=
           kMergeAllQualities.end();
}

// The materials of a main, lowest levels first; fewer than the formula asks
// when there are not enough.
std::vector<std::size_t> materialsFor(const std::vector<InventoryItem>& items, std::size_t main,
                                      const CombineRow& formula, const std::set<std::int64_t>& consumed) {
    std::vector<std::size_t> picks;
    // The list starts with the highest levels, so walking it from the back finds the cheapest
    // materials. Testing before the decrement lets the unsigned index reach 0 without wrapping:
    // three items are visited as 2, 1, 0.
    for (std::size_t at = items.size(); at-- > 0 && static_cast<int>(picks.size()) < formula.costNum;) {
        if (!consumed.count(items[at].id) && feedsMerge(items[main], items[at], formula)) picks.push_back(at);
    }
    return picks;
}

// Merges every base-grade main of the kind until no merge is left. A copy
// levelled higher than its main takes the main's place (a worn main stays:
// it cannot be a material); levels still eaten are refunded.
Complex mergeAll(Session& session, ItemKind kind) {
    // This list keeps its size and order throughout. Used items are only marked in consumed, so
    // the positions held in picks and upgraded stay valid.
    std::vector<InventoryItem> items;
    for (const InventoryItem& item : session.inventory().all()) {
        if (item.type == static_cast<int>(kind)) items.push_back(item);
    }
    std::sort(items.begin(), items.end(), visitedBefore);
    MergeResult result(session);
    std::set<std::int64_t> consumed;
    std::set<std::size_t> upgraded;
    // A merged item may itself become a main or a material, so the passes repeat until one makes
    // no merge. Each merge uses up at least one item, so this ends.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t at = 0; at < items.size(); ++at) {
            if (consumed.count(items[at].id) || !takenByMergeAll(items[at].quality)) continue;
            const CombineRow* formula = session.tables().combine(items[at].quality);
            // A formula that asks for no materials is skipped, because its merge would use nothing
            // up.
            if (!formula || formula->costNum <= 0) continue;
            std::vector<std::size_t> picks = materialsFor(items, at, *formula, consumed);
            if (static_cast<int>(picks.size()) < formula->costNum) continue;
            std::size_t main = at;
            if (items[at].status != kStatusInUse) {
                // Swapping positions leaves the highest level as the main: with a main of level 3
                // and picks of 5 and 8, the main becomes the 5, then the 8, and the picks end as 3
                // and 5.
                for (std::size_t& pick : picks) {
                    if (items[pick].lv > items[main].lv) std::swap(pick, main);
                }
            }
            std::vector<InventoryItem> materials;
            for (const std::size_t pick : picks) {
                materials.push_back(items[pick]);
                consumed.insert(items[pick].id);
                // An item upgraded earlier can be eaten now, and must then not be listed in the
                // reply as a result.
                upgraded.erase(pick);
            }
            result.merge(items[main], materials);
            upgraded.insert(main);
            merged = true;
        }
    }
    std::vector<InventoryItem> merged;
    for (const std::size_t at : upgraded) merged.push_back(items[at]);
    return result.finish(merged);
}

}  // namespace

// 0 stands for no next step, both for the top of the ladder and for a quality that is not on it.
int nextQuality(int quality) {
    const auto at = std::find(kQualityLadder.begin(), kQualityLadder.end(), quality);
    if (at == kQualityLadder.end() || at + 1 == kQualityLadder.end()) return 0;
    return *(at + 1);
}

// Reads "[12,34]" as 12 and 34. An empty list is the one sign of failure, for missing brackets, an
// empty piece as in "[12,,34]", a number below 1, a repeat or a wrong count.
std::vector<std::int64_t> parseMergeIds(const std::string& text) {
    if (text.size() < 2 || text.front() != '[' || text.back() != ']') return {};
    std::vector<std::int64_t> ids;
    std::string_view rest(text.data() + 1, text.size() - 2);
    while (true) {
        const std::size_t comma = rest.find(',');
        // On the last piece comma is npos, and substr then takes all that is left.
        const std::optional<int> id = parseInt(rest.substr(0, comma));
        if (!id || *id <= 0 || std::find(ids.begin(), ids.end(), *id) != ids.end()) return {};
        ids.push_back(*id);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    if (ids.size() < kMinMergeIds || ids.size() > kMaxMergeIds) return {};
    return ids;
}

nlohmann::json GearRules::updateGearStatus(Session& session, const Form& form) {
    InventoryItem item = ownedItem(session, form.integer("id"));
    const int status = form.integer("gearStatus", kStatusFree, kStatusInUse);
    require(item.isEquipment(), RefusalCode::NotAllowed, "only equipment is worn");
    // The other items of the slot are freed first, so that wearing this one leaves a single item
    // in use there. Taking an item off touches nothing else.
    if (status == kStatusInUse) session.inventory().freeOthersInSlot(item);
    item.status = status;
    session.inventory().update(item);
    return EmptyBody{};
}

nlohmann::json GearRules::changeCharacter(Session& session, const Form& form) {
    InventoryItem hero = ownedItem(session, form.integer("id"));
    require(hero.isCharacter(), RefusalCode::NotAllowed, "not a character");
    // There is no request here for freeing a character: one is only replaced by another.
    session.inventory().freeOthersInSlot(hero);
    hero.status = kStatusInUse;
    session.inventory().update(hero);
    return EmptyBody{};
}

nlohmann::json GearRules::itemUpgrade(Session& session, const Form& form) {
    InventoryItem item = ownedItem(session, form.integer("id"));
    const auto type = static_cast<UpgradeType>(form.integer("upgradeType"));
    require(item.isCharacter() || item.isEquipment(), RefusalCode::NotAllowed, "not an upgradable item");
    std::int64_t& material = materialOf(session, item);
    ItemUpgradeBody body;
    switch (type) {
        case UpgradeType::OneLevel:
        case UpgradeType::AllLevels: {
            std::int64_t spent = 0;
            const int before = item.lv;
            // stepUp also checks the cap but returns a bare false, so this check keeps being at
            // the cap apart from being unable to pay.
            require(item.lv < capOf(session, item), RefusalCode::NotAvailable, "at the level cap");
            // The first level must succeed or the request is refused. The one-click upgrade then
            // climbs until a step fails: from level 3 with means for two steps it ends at 5 and
            // counts 2.
            require(stepUp(session, item, material, spent), RefusalCode::NotEnough,
                    "cannot pay for the next level");
            while (type == UpgradeType::AllLevels && stepUp(session, item, material, spent)) {
            }
            // The reply carries gold as a change, negative for what was spent here and positive
            // for a reset's refund.
            body.gold = -static_cast<int>(spent);
            session.count(Activity::LevelsUpgraded, item.lv - before);
            break;
        }
        case UpgradeType::Reset: {
            // The refund has to be worked out before the level is set back, since at level 1 it
            // would be zero.
            const LevelRefund refund = refundOf(session, item);
            addCapped(session.account().gold, refund.gold);
            addCapped(material, refund.material);
            item.lv = 1;
            body.gold = static_cast<int>(refund.gold);
            break;
        }
        default:
            throw Refusal(RefusalCode::BadRequest, "unknown upgrade type");
    }
    session.inventory().update(item);
    body.backpack.push_back(backpackEntry(item));
    // A single level's reply holds the item alone; the one-click upgrade and
    // the reset add the new total of the material.
    if (type != UpgradeType::OneLevel) body.backpack.push_back(materialTotal(item, material));
    return body;
}

nlohmann::json GearRules::complex(Session& session, const Form& form) {
    const auto type = static_cast<MergeType>(form.integer("complexType"));
    ComplexBody body;
    switch (type) {
        case MergeType::One:
            body.complex = mergeChosen(session, form.text("ids"));
            break;
        case MergeType::AllCharacters:
            body.complex = mergeAll(session, ItemKind::Character);
            break;
        case MergeType::AllEquipment:
            body.complex = mergeAll(session, ItemKind::Equipment);
            break;
        default:
            throw Refusal(RefusalCode::BadRequest, "unknown merge type");
    }
    return body;
}

}  // namespace game
