#pragma once
// An account's mail, in the order it arrived (mail n stands for the n-th mail
// row of the tables), each with an optional attachment of one item kind.

#include "server/Database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

inline constexpr int kMailUnread = 0;
inline constexpr int kMailRead = 1;
inline constexpr int kMailClaimed = 2;

struct StoredMail {
    std::int64_t id = 0;
    int rowId = 0;
    std::string sendTime;
    int awardType = 0;  // item key of the attachment, 0 for none
    int amount = 0;
    int status = kMailUnread;

    bool hasAttachment() const { return awardType != 0 && amount != 0; }
};

class Mailbox {
public:
    Mailbox(Database& db, std::int64_t accountId) : db_(db), accountId_(accountId) {}

    std::vector<StoredMail> all() const;
    std::optional<StoredMail> find(std::int64_t id) const;
    void add(const StoredMail& mail);
    void setStatus(std::int64_t id, int status);

private:
    Database& db_;
    std::int64_t accountId_;
};

}  // namespace game
