#pragma once
// The shop: supply-crate draws with their guarantees, gold packs, the daily
// goods, and the gem and gift packs. Each day refreshes the free, video and
// paid takes and picks the day's goods.

#include "server/Session.h"

#include <nlohmann/json.hpp>

namespace game {

class Form;

class StoreRules {
public:
    static void refreshDay(Session& session);

    static nlohmann::json getStoreData(Session& session, const Form& form);
    static nlohmann::json purchaseSupplyCrate(Session& session, const Form& form);
    static nlohmann::json purchaseGold(Session& session, const Form& form);
    static nlohmann::json purchaseDailyGoods(Session& session, const Form& form);
    static nlohmann::json purchaseSpree(Session& session, const Form& form);
    static nlohmann::json purchaseDiamond(Session& session, const Form& form);

    // The crate's true guarantee counter and no reward: the client applies
    // every reply, so a refused draw must not reset the counter it shows.
    static nlohmann::json unchangedSupply(Session* session, const Form& form);
};

}  // namespace game
