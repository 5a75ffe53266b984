#pragma once
// Reply of the mailbox.

#include <optional>
#include <string>
#include <vector>

#include "protocol/Header.h"
#include "protocol/ReplyRecordsFwd.h"
#include "protocol/Reward.h"

namespace game {

struct Mail {
    int id = 0;
    int activityId = 0;
    std::string sendTime;
    int expireTime = 0;
    std::optional<Reward> reward;  // the attachment; absent for a mail without one
    int status = 0;                // 0 unread, 1 read, 2 claimed
    bool operator==(const Mail&) const = default;
};
GAME_REPLY_JSON_DECLARE(Mail);

struct MailBody {
    std::vector<Mail> mail;
    bool operator==(const MailBody&) const = default;
};
GAME_REPLY_JSON_DECLARE(MailBody);

struct MailData {
    Header header;
    MailBody body;
    bool operator==(const MailData&) const = default;
};
GAME_REPLY_JSON_DECLARE(MailData);

}  // namespace game
