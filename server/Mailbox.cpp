/*
 * Stores and loads the mail rows of one account. Lists come back in ascending id order, which
 * callers rely on to match a mail's position with its table row. The account id limits each
 * statement, so another account's mail is neither found nor changed.
 */
#include "server/Mailbox.h"

namespace game {
namespace {

// Expects the column order that both SELECT lists share.
StoredMail readMail(const Statement& st) {
    StoredMail mail;
    mail.id = st.integer(0);
    mail.rowId = st.int32(1);
    mail.sendTime = st.text(2);
    mail.awardType = st.int32(3);
    mail.amount = st.int32(4);
    mail.status = st.int32(5);
    return mail;
}

}  // namespace

std::vector<StoredMail> Mailbox::all() const {
    Statement& st = db_.prepare(
        "SELECT id, row_id, send_time, award_type, amount, status FROM mail WHERE account_id = ?1 ORDER BY "
        "id");
    st.bind(1, accountId_);
    std::vector<StoredMail> mails;
    while (st.step()) mails.push_back(readMail(st));
    return mails;
}

std::optional<StoredMail> Mailbox::find(std::int64_t id) const {
    Statement& st = db_.prepare(
        "SELECT id, row_id, send_time, award_type, amount, status FROM mail WHERE account_id = ?1 AND id = "
        "?2");
    st.with(accountId_, id);
    if (!st.step()) return std::nullopt;
    StoredMail mail = readMail(st);
    // Releases the row only after its values have been copied into the mail.
    st.reset();
    return mail;
}

// The id in the argument is not inserted, and the new one is not handed back.
void Mailbox::add(const StoredMail& mail) {
    db_.prepare(
           "INSERT INTO mail (account_id, row_id, send_time, award_type, amount, status) "
           "VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
        .with(accountId_, mail.rowId, mail.sendTime, mail.awardType, mail.amount, mail.status)
        .run();
}

// Writes whatever status it is given: the allowed steps between statuses are checked by the
// caller.
void Mailbox::setStatus(std::int64_t id, int status) {
    db_.prepare("UPDATE mail SET status = ?3 WHERE account_id = ?1 AND id = ?2")
        .with(accountId_, id, status)
        .run();
}

}  // namespace game
