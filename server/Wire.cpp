/*
 * Converts by hand the reply records that the macros in Wire.h do not cover: one without members
 * and two with keys that may be missing. An empty optional leaves its key out when written, and a
 * missing key or a null becomes an empty optional when read.
 */
#include "server/Wire.h"

namespace game::wire {
namespace {

template <typename T>
void putOptional(nlohmann::json& j, const char* key, const std::optional<T>& value) {
    if (value) j[key] = *value;
}

template <typename T>
void getOptional(const nlohmann::json& j, const char* key, std::optional<T>& value) {
    const auto found = j.find(key);
    if (found == j.end() || found->is_null()) {
        // Clears a value left from earlier use of the same record.
        value.reset();
    } else {
        value = found->get<T>();
    }
}

}  // namespace

// An explicit object, because a fresh json value is null and would be sent as null instead of {}.
void to_json(nlohmann::json& j, const EmptyBody&) { j = nlohmann::json::object(); }

void from_json(const nlohmann::json&, EmptyBody&) {}

void to_json(nlohmann::json& j, const GrowthFund& fund) {
    j = nlohmann::json{{"firstAward", fund.firstAward}};
    putOptional(j, "secondAward", fund.secondAward);
    putOptional(j, "thirdAward", fund.thirdAward);
}

// A missing firstAward reads as an empty list, while the other tiers keep the difference between
// missing and empty.
void from_json(const nlohmann::json& j, GrowthFund& fund) {
    fund.firstAward = j.value("firstAward", std::vector<int>{});
    getOptional(j, "secondAward", fund.secondAward);
    getOptional(j, "thirdAward", fund.thirdAward);
}

void to_json(nlohmann::json& j, const Mail& mail) {
    j = nlohmann::json{{"id", mail.id},
                       {"activityId", mail.activityId},
                       {"sendTime", mail.sendTime},
                       {"expireTime", mail.expireTime},
                       {"status", mail.status}};
    putOptional(j, "reward", mail.reward);
}

void from_json(const nlohmann::json& j, Mail& mail) {
    mail.id = j.value("id", 0);
    mail.activityId = j.value("activityId", 0);
    mail.sendTime = j.value("sendTime", std::string{});
    mail.expireTime = j.value("expireTime", 0);
    getOptional(j, "reward", mail.reward);
    mail.status = j.value("status", 0);
}

}  // namespace game::wire
