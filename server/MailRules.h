#pragma once
// Mail: the mail rows of the tables arrive one by one on the account's days,
// in row order (the client titles mail n with row n); an attachment is taken
// once.

#include "server/Session.h"

#include <nlohmann/json.hpp>

namespace game {

class Form;

class MailRules {
public:
    static nlohmann::json getMailData(Session& session, const Form& form);
    static nlohmann::json updateMailStatus(Session& session, const Form& form);
};

}  // namespace game
