/*
 * Delivers table mails to an account and lets the player read them and take their attachments.
 * Listing the mail first stores the rows that have come due, then builds the reply from the
 * mailbox, so a mail exists for the player once the list has been asked for. Each attachment is
 * fixed at delivery as one item key and amount. A claim grants exactly that stored pair and moves
 * the mail to its final status, which blocks a second claim.
 */
#include "server/MailRules.h"

#include "protocol/ReplyRecords.h"
#include "server/EmptyBody.h"
#include "server/Form.h"
#include "server/Grant.h"
#include "server/Refusal.h"
#include "server/RuleConstants.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <ctime>
#include <limits>
#include <tuple>

namespace game {
namespace {

// The division drops the milliseconds: 86400000 gives "1970-01-02 00:00:00". gmtime_r fills the
// caller's own struct, so threads do not share a result.
std::string utcText(std::int64_t epochMs) {
    const std::time_t seconds = static_cast<std::time_t>(epochMs / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

bool isDrawing(int itemKey) {
    return itemKey >= static_cast<int>(ItemKey::FirstDrawing) &&
           itemKey <= static_cast<int>(ItemKey::LastDrawing);
}

// Maps the first drawing key to the first gear slot and the following keys to the following slots.
// The key must have passed isDrawing().
int slotOfDrawing(int itemKey) {
    return itemKey - static_cast<int>(ItemKey::FirstDrawing) + kFirstGearSlot;
}

// What the client shows and adds: the counters as gains, drawings and
// bottles as the total the player holds once this mail is claimed.
std::optional<Reward> attachmentOf(const Session& session, const StoredMail& mail) {
    if (!mail.hasAttachment()) return std::nullopt;
    Reward reward;
    // A counter is complete once added, and shows the mail's amount whether claimed or not.
    if (addCounter(reward, mail.awardType, mail.amount)) return reward;
    const Account& account = session.account();
    // After the claim the account's own count already holds the gain. With 5 bottles held and 3
    // attached, an unclaimed mail shows 8; once claimed, nothing more is added to the count.
    const int gain = mail.status == kMailClaimed ? 0 : mail.amount;
    if (mail.awardType == static_cast<int>(ItemKey::ExpBottle)) {
        reward.backpack.push_back(bottleTotal(account.expBottle + gain));
    } else if (isDrawing(mail.awardType)) {
        const int slot = slotOfDrawing(mail.awardType);
        reward.backpack.push_back(drawingTotal(slot, account.drawingsOf(slot) + gain));
    }
    return reward;
}

// The attachment as the mail keeps it: a random drawing slot is picked and
// patrol time turned into gold or experience when the mail arrives, so the
// mail shows the same thing until it is claimed. Nothing for what mail
// cannot carry.
std::optional<std::pair<int, int>> keptAttachment(Session& session, const MailRow& row) {
    if (row.awardType == 0 || row.sum <= 0) return std::nullopt;
    // The probe is filled just to learn whether the key is a counter, and is then dropped.
    Reward probe;
    if (addCounter(probe, row.awardType, row.sum) || row.awardType == static_cast<int>(ItemKey::ExpBottle) ||
        isDrawing(row.awardType)) {
        return std::pair{row.awardType, row.sum};
    }
    switch (static_cast<ItemKey>(row.awardType)) {
        case ItemKey::AnyDrawing:
            return std::pair{static_cast<int>(ItemKey::FirstDrawing) +
                                 session.random(0, kLastGearSlot - kFirstGearSlot + 1),
                             row.sum};
        case ItemKey::PatrolGold:
        case ItemKey::PatrolExp: {
            const ItemRow* unit = session.tables().item(row.awardType);
            const AwardRow* rates = session.patrolRates();
            // Without the unit or the patrol rates no amount can be worked out, so the mail
            // arrives without an attachment.
            if (!unit || !rates) return std::nullopt;
            const bool gold = row.awardType == static_cast<int>(ItemKey::PatrolGold);
            // The sum is widened first so that the outer product is formed in 64 bits. With a sum
            // of 2, a unit of 60 and a rate of 10 per minute, the mail carries 1200.
            const std::int64_t amount =
                static_cast<std::int64_t>(row.sum) *
                (gold ? unit->patrolGold * rates->goldPerMin : unit->patrolExp * rates->expPerMin);
            // The amount is stored as an int, so a larger product is held at the int maximum
            // instead of wrapping.
            return std::pair{
                static_cast<int>(gold ? ItemKey::Gold : ItemKey::Exp),
                static_cast<int>(std::min<std::int64_t>(amount, std::numeric_limits<int>::max()))};
        }
        default:
            return std::nullopt;
    }
}

// Delivers every mail row that is due, in row order, after those delivered.
void deliver(Session& session, Mailbox& mailbox) {
    // Days count from 1: on the day the account was created the difference is 0 and the account
    // day is 1.
    const std::int64_t accountDay =
        session.today() - session.clock().dayIndex(session.account().createdMs) + 1;
    const std::vector<MailRow>& rows = session.tables().mail;
    // The number of stored mails is the index of the next row: with 3 stored, delivery resumes at
    // rows[3]. This holds as long as mails are not deleted and table rows keep their places. The
    // loop stops at the first row not yet due, so a row behind it waits even if its own day has
    // come.
    for (std::size_t next = mailbox.all().size(); next < rows.size() && rows[next].day <= accountDay;
         ++next) {
        const MailRow& row = rows[next];
        StoredMail mail;
        mail.rowId = row.orderId;
        mail.sendTime = utcText(session.now());
        if (const std::optional<std::pair<int, int>> kept = keptAttachment(session, row)) {
            std::tie(mail.awardType, mail.amount) = *kept;
        } else if (row.awardType != 0) {
            engine::Log::warning("mail row " + std::to_string(row.orderId) + " attaches item " +
                                 std::to_string(row.awardType) + ", which mail cannot carry");
        }
        // Added even when the attachment was dropped, since skipping it would make the next call
        // deliver the same row again and shift the count.
        mailbox.add(mail);
    }
}

}  // namespace

nlohmann::json MailRules::getMailData(Session& session, const Form&) {
    Mailbox mailbox = session.mailbox();
    // Must run before the mailbox is read below, or mail that came due would be absent from this
    // reply.
    deliver(session, mailbox);
    MailBody body;
    for (const StoredMail& mail : mailbox.all()) {
        Mail entry;
        entry.id = static_cast<int>(mail.id);
        entry.activityId = mail.rowId;
        entry.sendTime = mail.sendTime;
        entry.reward = attachmentOf(session, mail);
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
        // Reading moves an unread mail forward and leaves a claimed one claimed, which keeps its
        // attachment from being taken again. A repeated read still succeeds.
        if (mail->status == kMailUnread) mailbox.setStatus(id, kMailRead);
        return EmptyBody{};
    }
    // Both checks come before the grant, so a refused claim gives nothing and leaves the status
    // alone.
    require(mail->status != kMailClaimed, RefusalCode::AlreadyDone, "attachment already taken");
    require(mail->hasAttachment(), RefusalCode::NotAvailable, "the mail has no attachment");
    Grant grant(session);
    grant.item(mail->awardType, mail->amount);
    mailbox.setStatus(id, kMailClaimed);
    return EmptyBody{};
}

}  // namespace game
