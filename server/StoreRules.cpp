/*
 * Sells the shop's offers against two kinds of state: the account's balances, free-draw times and
 * guarantee counters, and the stored slots with the day's remaining takes. refreshDay fills the
 * slots, and the crate, gold pack and daily goods purchases need them to exist. Those purchases
 * load a copy of the slot, take the payment, write the slot back where a take was used, and then
 * hand out rewards through a Grant whose result goes into the reply. Gift and gem packs use no
 * slot; a claim limits a gift pack to one purchase.
 */
#include "server/StoreRules.h"

#include "protocol/ReplyRecords.h"
#include "server/Form.h"
#include "server/Grant.h"
#include "server/Refusal.h"
#include "server/RuleConstants.h"

namespace game {
namespace {

// The white crate; the others share the black key, guarantee and free time.
constexpr int kWhiteCrate = 1;
constexpr int kSingleDraw = 1;
constexpr int kTenDraw = 2;
constexpr int kDrawsOfTenDraw = 10;
// Compared with the product's index: 1 sells diamonds, 4 and up sell cards, and the ones between
// sell items.
constexpr int kGoodsDiamonds = 1;
constexpr int kFirstCardGoods = 4;
constexpr char kCharacterPrefix = 'C';

PayType payTypeOf(const Form& form) {
    // The cast takes whatever number the form holds, so callers must refuse the pay types they
    // don't handle.
    return static_cast<PayType>(form.integer("payType"));
}

bool isWhite(int crate) {
    return crate == kWhiteCrate;
}

// Returns a reference so that a free draw can move the time. Crates other than the white one share
// one time, so a free draw from one of them holds back the rest.
std::int64_t& freeAt(Account& account, int crate) {
    return isWhite(crate) ? account.freeWhiteAt : account.freeBlackAt;
}

std::int64_t& guarantee(Account& account, int crate) {
    return isWhite(crate) ? account.whiteGuarantee : account.blackGuarantee;
}

void payGems(Account& account, int price) {
    require(account.diamond >= price, RefusalCode::NotEnough, "not enough gems");
    account.diamond -= price;
}

// The take a free or video purchase uses up, or the paid one.
void useTake(StoreSlot& slot, PayType pay) {
    switch (pay) {
        case PayType::Free:
            require(slot.totallyFree > 0, RefusalCode::NotAvailable, "no free take left");
            --slot.totallyFree;
            return;
        case PayType::Video:
            require(slot.watchAds > 0, RefusalCode::NotAvailable, "no video take left");
            --slot.watchAds;
            return;
        default:
            return;
    }
}

// One drawn character or piece of equipment (crates give nothing else), weighted by the rows' drop rates.
void drawOne(Session& session, int rewardId, Grant& grant) {
    std::vector<const RewardRow*> pool;
    int totalWeight = 0;
    for (const RewardRow* row : session.tables().rewardGroup(rewardId)) {
        const auto kind = static_cast<RewardRowKind>(row->itemType);
        if (kind == RewardRowKind::Equipment || kind == RewardRowKind::Character) {
            pool.push_back(row);
            // A negative rate counts as 0 here and in the loop below, so the total and the roll
            // agree.
            totalWeight += std::max(0, row->dropRate);
        }
    }
    if (pool.empty()) return;
    // This even pick stands when no row has a weight; otherwise the weighted roll replaces it.
    const RewardRow* picked =
        pool[static_cast<std::size_t>(session.random(0, static_cast<int>(pool.size())))];
    if (totalWeight > 0) {
        // With weights 10, 30 and 60 the roll is 0 to 99. A roll of 35 goes to 25, then to -5, and
        // picks the second row. A row of weight 0 can't bring the roll below 0, so it isn't
        // picked.
        int roll = session.random(0, totalWeight);
        for (const RewardRow* row : pool) {
            roll -= std::max(0, row->dropRate);
            if (roll < 0) {
                picked = row;
                break;
            }
        }
    }
    grant.row(*picked, 1);
}

void payForDraw(Session& session, const DrawBoxRow& box, StoreSlot& slot, PayType pay, int supplyType) {
    Account& account = session.account();
    switch (pay) {
        case PayType::Free:
            require(session.now() >= freeAt(account, box.id), RefusalCode::NotAvailable,
                    "the free draw is not ready");
            useTake(slot, pay);
            // Counts from now, so waiting longer doesn't save up draws. An interval of 30 minutes
            // adds 1,800,000 ms. The cast makes the product 64-bit, since a long interval in
            // milliseconds exceeds an int.
            freeAt(account, box.id) =
                session.now() + static_cast<std::int64_t>(box.freeIntervalMinutes) * kMsPerMinute;
            return;
        case PayType::Video:
            useTake(slot, pay);
            return;
        case PayType::Key: {
            // The crate's costKey chooses which balance is charged. The pointer stays null for a
            // crate without a key, which the check below refuses along with ten-draws.
            std::int64_t* keys = nullptr;
            if (box.costKey == static_cast<int>(ItemKey::WhiteKey)) keys = &account.whiteKey;
            if (box.costKey == static_cast<int>(ItemKey::BlackKey)) keys = &account.blackKey;
            require(keys != nullptr && supplyType == kSingleDraw, RefusalCode::NotAllowed,
                    "this crate takes no key");
            require(*keys > 0, RefusalCode::NotEnough, "no crate key");
            --*keys;
            return;
        }
        case PayType::Gems:
            payGems(account, supplyType == kTenDraw ? box.tenCost : box.oneCost);
            return;
        default:
            throw Refusal(RefusalCode::BadRequest, "unknown pay type");
    }
}

StoreSlot slotOf(Session& session, SlotKind kind, int id) {
    // Callers get a copy: changes to it count only after they put it back in the store.
    const std::optional<StoreSlot> slot = session.store().find(kind, id);
    require(slot.has_value(), RefusalCode::NotAllowed, "no such offer");
    return *slot;
}

// Diamonds and cards as the shop card shows them; materials as the item the
// row names, so a random-drawings good picks its slot like any other reward.
void grantGoods(Session& session, const ProductRow& product, Grant& grant) {
    const std::vector<const RewardRow*> rows = session.tables().rewardGroup(product.rewardId);
    if (rows.empty()) return;
    // Just the first row of the reward group is given; for diamonds and items its minNum is the
    // amount.
    const RewardRow& row = *rows.front();
    if (product.index == kGoodsDiamonds) {
        grant.diamond(row.minNum);
    } else if (product.index >= kFirstCardGoods) {
        if (!row.itemId.empty() && row.itemId.front() == kCharacterPrefix) {
            grant.character(row.itemId, row.quality);
        } else {
            grant.equipment(row.itemId, row.quality);
        }
    } else if (const std::optional<int> key = parseInt(row.itemId)) {
        grant.item(*key, row.minNum);
    }
}

}  // namespace

void StoreRules::refreshDay(Session& session) {
    const ServerTables& tables = session.tables();
    StoreSlots store = session.store();
    for (const DrawBoxRow& box : tables.drawBoxes) {
        // The put overwrites the previous day's row, so unused takes don't carry over. For a crate
        // the last value is the number of purchases allowed in the day.
        store.put(SlotKind::SupplyCrate, {box.id, 0, box.freeTimes, box.adsTimes, box.drawTimes});
    }
    for (const GoldPackRow& pack : tables.goldPacks) {
        // The paid count of 0 doesn't block gem purchases, because purchaseGold doesn't check it.
        store.put(SlotKind::GoldPack, {pack.goldId, 0, pack.freeTimes, pack.adsTimes, 0});
    }
    // Cleared first, since a position without products is skipped below and would otherwise keep
    // an old good.
    store.clear(SlotKind::DailyGoods);
    for (int index = 1; index <= kDailyGoodsSlots; ++index) {
        std::vector<const ProductRow*> choices;
        for (const ProductRow& product : tables.products) {
            if (product.index == index) choices.push_back(&product);
        }
        if (choices.empty()) continue;
        const ProductRow& product =
            *choices[static_cast<std::size_t>(session.random(0, static_cast<int>(choices.size())))];
        // One paid take: the client marks a good sold out after one purchase.
        store.put(SlotKind::DailyGoods,
                  {index, product.productId, product.freeTimes, product.adsTimes, product.limit > 0 ? 1 : 0});
    }
}

nlohmann::json StoreRules::getStoreData(Session& session, const Form&) {
    const Account& account = session.account();
    StoreSlots slots = session.store();
    StoreBody body;
    Store& store = body.store;
    store.whiteSheepKey = static_cast<int>(account.whiteKey);
    store.blackSheepKey = static_cast<int>(account.blackKey);
    store.freeWhiteSheepBox = account.freeWhiteAt;
    store.freeBlackSheepBox = account.freeBlackAt;
    store.whiteSheepGuarantee = static_cast<int>(account.whiteGuarantee);
    store.blackSheepGuarantee = static_cast<int>(account.blackGuarantee);
    for (const DrawBoxRow& box : session.tables().drawBoxes) {
        // A crate without a stored slot shows zero takes rather than failing.
        const StoreSlot slot = slots.find(SlotKind::SupplyCrate, box.id).value_or(StoreSlot{});
        // Until the free time comes, the take is hidden from the reply but remains in the slot.
        const bool freeReady = session.now() >= (isWhite(box.id) ? account.freeWhiteAt : account.freeBlackAt);
        store.supplyCrate.push_back({freeReady ? slot.totallyFree : 0, slot.watchAds, slot.currencyPay});
    }
    for (const GoldPackRow& pack : session.tables().goldPacks) {
        const StoreSlot slot = slots.find(SlotKind::GoldPack, pack.goldId).value_or(StoreSlot{});
        store.goldPurchase.push_back({slot.totallyFree, slot.watchAds});
    }
    for (const StoreSlot& slot : slots.all(SlotKind::DailyGoods)) {
        store.dailyGoods.push_back({slot.productId, slot.totallyFree, slot.watchAds, slot.currencyPay});
    }
    for (const std::int64_t id : session.claims().keys(ClaimKind::Spree))
        store.spree.push_back(static_cast<int>(id));
    return body;
}

nlohmann::json StoreRules::purchaseSupplyCrate(Session& session, const Form& form) {
    const int crate = form.integer("id");
    const PayType pay = payTypeOf(form);
    const int supplyType = form.integer("supplyType", kSingleDraw, kTenDraw);
    const DrawBoxRow* box = session.tables().drawBox(crate);
    require(box != nullptr, RefusalCode::NotAllowed, "no such crate");
    // The row's type fixes whether a crate is drawn once or ten times, so the request can't choose
    // the other price.
    require(box->type == supplyType, RefusalCode::NotAllowed, "the crate draws another way");
    StoreSlot slot = slotOf(session, SlotKind::SupplyCrate, crate);
    payForDraw(session, *box, slot, pay, supplyType);
    // currencyPay counts purchases here, free and video ones included, and a ten-draw uses one.
    // The check comes after the payment has changed the account in memory, so the session of a
    // refused draw must not be saved.
    require(slot.currencyPay > 0, RefusalCode::NotAvailable, "no draws left today");
    --slot.currencyPay;
    session.store().put(SlotKind::SupplyCrate, slot);

    Grant grant(session);
    std::int64_t& counter = guarantee(session.account(), crate);
    const int draws = supplyType == kTenDraw ? kDrawsOfTenDraw : 1;
    for (int i = 0; i < draws; ++i) {
        ++counter;
        // With a guarantee of 10 and a counter at 7, the third draw of a ten-draw reaches 10 and
        // gets the guaranteed group; the seven after it bring the counter back to 7. Subtracting
        // instead of zeroing keeps the excess when crates with different limits share the counter.
        if (box->guaranteeTimes > 0 && counter >= box->guaranteeTimes) {
            counter -= box->guaranteeTimes;
            drawOne(session, box->guaranteeReward, grant);
        } else {
            drawOne(session, box->rewardId, grant);
        }
    }
    session.count(Activity::CratesDrawn, draws);
    return SupplyBody{grant.finish(), static_cast<int>(counter)};
}

nlohmann::json StoreRules::unchangedSupply(Session* session, const Form& form) {
    SupplyBody body;
    if (session) {
        // A missing id reads as 0, which isn't the white crate and so gives the black counter.
        const int crate = form.peekInt("id").value_or(0);
        body.supplyCrateGuarantee = static_cast<int>(guarantee(session->account(), crate));
    }
    return body;
}

nlohmann::json StoreRules::purchaseGold(Session& session, const Form& form) {
    const int id = form.integer("id");
    const PayType pay = payTypeOf(form);
    const GoldPackRow* pack = session.tables().goldPack(id);
    require(pack != nullptr, RefusalCode::NotAllowed, "no such gold pack");
    StoreSlot slot = slotOf(session, SlotKind::GoldPack, id);
    // Gems buy a pack as often as the balance allows: no take is used and the slot stays as it
    // was.
    if (pay == PayType::Gems) {
        payGems(session.account(), pack->cost);
    } else {
        require(pay == PayType::Free || pay == PayType::Video, RefusalCode::BadRequest, "unknown pay type");
        useTake(slot, pay);
        session.store().put(SlotKind::GoldPack, slot);
    }
    Grant grant(session);
    // The chapter's first award row sets the rate, not the patrol tier, so opening boxes doesn't
    // change what a pack pays.
    if (const AwardRow* rates = session.tables().firstAward(static_cast<int>(session.account().chapter))) {
        grant.gold(static_cast<std::int64_t>(pack->rewardHours) * kSecondsPerMinute * rates->goldPerMin);
    }
    session.count(Activity::GoldPacksBought, 1);
    return BuyGoldBody{grant.finish()};
}

nlohmann::json StoreRules::purchaseDailyGoods(Session& session, const Form& form) {
    const int productId = form.integer("id");
    const PayType pay = payTypeOf(form);
    const ProductRow* product = session.tables().product(productId);
    StoreSlots store = session.store();
    std::optional<StoreSlot> slot;
    // Slots are keyed by position while the form names a product, so the day's goods are searched
    // for it.
    for (const StoreSlot& s : store.all(SlotKind::DailyGoods)) {
        if (s.productId == productId) slot = s;
    }
    require(product && slot, RefusalCode::NotAllowed, "that good is not on offer today");
    // Gems here means the paid way: the product's costId decides whether gold or gems are charged.
    if (pay == PayType::Gems) {
        require(slot->currencyPay > 0, RefusalCode::NotAvailable, "sold out");
        --slot->currencyPay;
        Account& account = session.account();
        if (product->costId == kCostGold) {
            require(account.gold >= product->costNum, RefusalCode::NotEnough, "not enough gold");
            account.gold -= product->costNum;
        } else {
            require(product->costId == kCostGems, RefusalCode::NotAllowed, "unknown currency");
            payGems(account, product->costNum);
        }
    } else {
        require(pay == PayType::Free || pay == PayType::Video, RefusalCode::BadRequest, "unknown pay type");
        useTake(*slot, pay);
    }
    store.put(SlotKind::DailyGoods, *slot);
    Grant grant(session);
    grantGoods(session, *product, grant);
    session.count(Activity::DailyGoodsBought, 1);
    return BuyRandomItemBody{grant.finish()};
}

nlohmann::json StoreRules::purchaseSpree(Session& session, const Form& form) {
    const int productId = form.integer("id");
    require(payTypeOf(form) == PayType::Store, RefusalCode::BadRequest, "gift packs are bought in the store");
    const ProductRow* product = session.tables().product(productId);
    require(product != nullptr, RefusalCode::NotAllowed, "no such gift pack");
    // add both records the purchase and reports whether it was new, so a repeat is refused before
    // a reward is granted.
    require(session.claims().add(ClaimKind::Spree, productId), RefusalCode::AlreadyDone,
            "gift pack already bought");
    Grant grant(session);
    grant.group(product->rewardId, RewardAmount::Min);
    return BuyGiftBody{grant.finish()};
}

nlohmann::json StoreRules::purchaseDiamond(Session& session, const Form& form) {
    const int id = form.integer("id");
    require(payTypeOf(form) == PayType::Store, RefusalCode::BadRequest, "gem packs are bought in the store");
    const DiamondPackRow* pack = session.tables().diamondPack(id);
    require(pack != nullptr, RefusalCode::NotAllowed, "no such gem pack");
    Grant grant(session);
    // No claim or slot is touched, so a gem pack can be bought again.
    grant.diamond(pack->diamonds);
    return BuyDiamondBody{grant.finish()};
}

}  // namespace game
