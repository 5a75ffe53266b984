#include "server/MailRules.h"

#include "protocol/ReplyRecords.h"
#include "server/EmptyBody.h"
#include "server/Form.h"
#include "server/Grant.h"
#include "server/Refusal.h"

#include "engine/base/Log.h"

#include <ctime>

namespace game {
namespace {

std::string utcText(std::int64_t epochMs) {
    const std::time_t seconds = static_cast<std::time_t>(epochMs / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

std::optional<Reward> attachmentOf(const StoredMail& mail) {
    if (!mail.hasAttachment()) return std::nullopt;
    Reward reward;
    addCounter(reward, mail.awardType, mail.amount);
    return reward;
}

// Delivers every mail row that is due, in row order, after those delivered.
void deliver(Session& session, Mailbox& mailbox) {
    const std::int64_t accountDay =
        session.today() - session.clock().dayIndex(session.account().createdMs) + 1;
    const std::vector<MailRow>& rows = session.tables().mail;
    for (std::size_t next = mailbox.all().size(); next < rows.size() && rows[next].day <= accountDay;
         ++next) {
        const MailRow& row = rows[next];
        StoredMail mail;
        mail.rowId = row.orderId;
        mail.sendTime = utcText(session.now());
        Reward probe;
        if (addCounter(probe, row.awardType, row.sum)) {
            mail.awardType = row.awardType;
            mail.amount = row.sum;
        } else if (row.awardType != 0) {
            engine::Log::warning("mail row " + std::to_string(row.orderId) + " attaches item " +
                                 std::to_string(row.awardType) + ", which mail cannot carry");
        }
        mailbox.add(mail);
    }
}

}  // namespace

nlohmann::json MailRules::getMailData(Session& session, const Form&) {
    Mailbox mailbox = session.mailbox();
    deliver(session, mailbox);
    MailBody body;
    for (const StoredMail& mail : mailbox.all()) {
        Mail entry;
        entry.id = static_cast<int>(mail.id);
        entry.activityId = mail.rowId;
        entry.sendTime = mail.sendTime;
        entry.reward = attachmentOf(mail);
        entry.status = mail.status;
        body.mail.push_back(entry);
    }
    return body;
}

nlohmann::json MailRules::updateMailStatus(Session& session, const Form& form) {
    const int id = form.integer("id");
    const int status = form.integer("status", kMailRead, kMailClaimed);
    Mailbox mailbox = session.mailbox();
    const std::optional<StoredMail> mail = mailbox.find(id);
    require(mail.has_value(), RefusalCode::NotAllowed, "not the player's mail");
    if (status == kMailRead) {
        if (mail->status == kMailUnread) mailbox.setStatus(id, kMailRead);
        return EmptyBody{};
    }
    require(mail->status != kMailClaimed, RefusalCode::AlreadyDone, "attachment already taken");
    require(mail->hasAttachment(), RefusalCode::NotAvailable, "the mail has no attachment");
    Grant grant(session);
    grant.counters(*attachmentOf(*mail));
    mailbox.setStatus(id, kMailClaimed);
    return EmptyBody{};
}

}  // namespace game
