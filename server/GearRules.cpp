#include "server/GearRules.h"

#include "protocol/ReplyRecords.h"
#include "server/EmptyBody.h"
#include "server/Form.h"
#include "server/Grant.h"
#include "server/Refusal.h"
#include "server/RuleConstants.h"

#include <algorithm>
#include <set>

namespace game {
namespace {

enum class UpgradeType : int { OneLevel = 1, AllLevels = 2, Reset = 3 };
enum class MergeType : int { One = 1, AllCharacters = 2, AllEquipment = 3 };
enum class CostType : int { SameItem = 1, SameSlot = 2 };
constexpr std::size_t kMinMergeIds = 2;
constexpr std::size_t kMaxMergeIds = 3;
// Mains that the merge-all takes: the base grades below the sub-graded tiers.
constexpr std::array<int, 3> kMergeAllQualities{10, 20, 30};

InventoryItem ownedItem(Session& session, std::int64_t id) {
    const std::optional<InventoryItem> item = session.inventory().find(id);
    require(item.has_value(), RefusalCode::NotAllowed, "not the player's item");
    return *item;
}

bool isSubGrade(int quality) {
    return quality % 10 != 0;
}
int tierOf(int quality) {
    return quality / 10;
}

// The counter an upgrade of this item spends: bottles for a character, the
// drawings of its slot for equipment.
std::int64_t& materialOf(Session& session, const InventoryItem& item) {
    Account& account = session.account();
    if (item.isCharacter()) return account.expBottle;
    std::int64_t* drawings = account.drawings(item.subtype);
    require(drawings != nullptr, RefusalCode::NotAllowed, "equipment of no gear slot");
    return *drawings;
}

Backpack materialTotal(const InventoryItem& item, std::int64_t held) {
    return item.isCharacter() ? bottleTotal(held) : drawingTotal(item.subtype, held);
}

int capOf(Session& session, const InventoryItem& item) {
    return session.tables().levelCap(item.isCharacter() ? kCharacterSlot : item.subtype, item.quality);
}

// Takes one level step when it is affordable; false when it is not.
bool stepUp(Session& session, InventoryItem& item, std::int64_t& material, std::int64_t& goldSpent) {
    const LevelCost* cost = session.tables().levelCost(item.isCharacter(), item.lv);
    Account& account = session.account();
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
    if (material.id == main.id || material.type != main.type || isSubGrade(material.quality) ||
        material.status == kStatusInUse) {
        return false;
    }
    switch (static_cast<CostType>(formula.costType)) {
        case CostType::SameItem:
            return material.itemId == main.itemId && material.quality == main.quality;
        case CostType::SameSlot:
            if (material.subtype != main.subtype) return false;
            return isSubGrade(main.quality) ? tierOf(material.quality) == tierOf(main.quality)
                                            : material.quality == main.quality;
    }
    return false;
}

// Moves the main one step up the ladder and uses up the materials.
void merge(Session& session, InventoryItem& main, const std::vector<InventoryItem>& materials) {
    main.quality = nextQuality(main.quality);
    const int cap = capOf(session, main);
    if (cap > 0) main.lv = std::min(main.lv, cap);
    Inventory inventory = session.inventory();
    inventory.update(main);
    for (const InventoryItem& material : materials) inventory.remove(material.id);
    session.count(Activity::ItemsMerged, 1);
}

Complex mergeChosen(Session& session, const std::string& idsText) {
    const std::vector<std::int64_t> ids = parseMergeIds(idsText);
    require(!ids.empty(), RefusalCode::BadRequest, "ids must be [main,material] or [main,material,material]");
    InventoryItem main = ownedItem(session, ids.front());
    require(nextQuality(main.quality) != 0, RefusalCode::NotAllowed, "the item cannot merge further");
    const CombineRow* formula = session.tables().combine(main.quality);
    require(formula && static_cast<std::size_t>(formula->costNum) == ids.size() - 1, RefusalCode::NotAllowed,
            "wrong number of materials");
    std::vector<InventoryItem> materials;
    for (std::size_t i = 1; i < ids.size(); ++i) {
        const InventoryItem material = ownedItem(session, ids[i]);
        require(material.status != kStatusInUse, RefusalCode::NotAllowed, "a material is worn or in use");
        require(feedsMerge(main, material, *formula), RefusalCode::NotAllowed, "a material does not fit");
        materials.push_back(material);
    }
    merge(session, main, materials);
    Complex result;
    result.backpack.push_back(backpackEntry(main));
    for (const InventoryItem& material : materials)
        result.consumeItem.push_back(static_cast<int>(material.id));
    return result;
}

// Merges every base-grade main of the kind, lowest ids first, until no
// merge is left.
Complex mergeAll(Session& session, ItemKind kind) {
    std::vector<InventoryItem> items;
    for (const InventoryItem& item : session.inventory().all()) {
        if (item.type == static_cast<int>(kind)) items.push_back(item);
    }
    std::set<std::int64_t> consumed;
    std::set<std::int64_t> upgraded;
    for (bool merged = true; merged;) {
        merged = false;
        for (InventoryItem& main : items) {
            if (consumed.count(main.id) || std::find(kMergeAllQualities.begin(), kMergeAllQualities.end(),
                                                     main.quality) == kMergeAllQualities.end()) {
                continue;
            }
            const CombineRow* formula = session.tables().combine(main.quality);
            if (!formula || formula->costNum <= 0) continue;
            std::vector<InventoryItem> materials;
            for (const InventoryItem& other : items) {
                if (static_cast<int>(materials.size()) == formula->costNum) break;
                if (!consumed.count(other.id) && feedsMerge(main, other, *formula))
                    materials.push_back(other);
            }
            if (static_cast<int>(materials.size()) < formula->costNum) continue;
            for (const InventoryItem& material : materials) consumed.insert(material.id);
            merge(session, main, materials);
            upgraded.insert(main.id);
            merged = true;
        }
    }
    Complex result;
    for (const InventoryItem& item : items) {
        if (upgraded.count(item.id) && !consumed.count(item.id))
            result.backpack.push_back(backpackEntry(item));
    }
    for (const std::int64_t id : consumed) result.consumeItem.push_back(static_cast<int>(id));
    return result;
}

}  // namespace

int nextQuality(int quality) {
    const auto at = std::find(kQualityLadder.begin(), kQualityLadder.end(), quality);
    if (at == kQualityLadder.end() || at + 1 == kQualityLadder.end()) return 0;
    return *(at + 1);
}

std::vector<std::int64_t> parseMergeIds(const std::string& text) {
    if (text.size() < 2 || text.front() != '[' || text.back() != ']') return {};
    std::vector<std::int64_t> ids;
    std::string_view rest(text.data() + 1, text.size() - 2);
    while (true) {
        const std::size_t comma = rest.find(',');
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
    if (status == kStatusInUse) session.inventory().freeOthersInSlot(item);
    item.status = status;
    session.inventory().update(item);
    return EmptyBody{};
}

nlohmann::json GearRules::changeCharacter(Session& session, const Form& form) {
    InventoryItem hero = ownedItem(session, form.integer("id"));
    require(hero.isCharacter(), RefusalCode::NotAllowed, "not a character");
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
            require(item.lv < capOf(session, item), RefusalCode::NotAvailable, "at the level cap");
            require(stepUp(session, item, material, spent), RefusalCode::NotEnough,
                    "cannot pay for the next level");
            while (type == UpgradeType::AllLevels && stepUp(session, item, material, spent)) {
            }
            body.gold = -static_cast<int>(spent);
            session.count(Activity::LevelsUpgraded, item.lv - before);
            break;
        }
        case UpgradeType::Reset: {
            std::int64_t gold = 0;
            std::int64_t refunded = 0;
            for (int level = 1; level < item.lv; ++level) {
                if (const LevelCost* cost = session.tables().levelCost(item.isCharacter(), level)) {
                    gold += cost->gold;
                    refunded += cost->amount;
                }
            }
            addCapped(session.account().gold, gold);
            addCapped(material, refunded);
            item.lv = 1;
            body.gold = static_cast<int>(gold);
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
