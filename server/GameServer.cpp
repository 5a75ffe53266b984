/*
 * Turns HTTP requests into operations on one account and wraps every result in the same JSON
 * envelope. A route reads the form and passes it to handle, which finds the operation, and run
 * then loads the account, refreshes it, calls the operation, saves and commits under one lock.
 * Refusals travel as exceptions to run, which hands them to refuse for a body the client can still
 * use. Requests that fail before reaching an operation take a shorter way through refuseRequest,
 * which touches no account.
 */
#include "server/GameServer.h"

#include "protocol/ReplyRecords.h"
#include "server/AccountRules.h"
#include "server/Form.h"
#include "server/HttpFrontEnd.h"
#include "server/Operations.h"
#include "server/Refusal.h"
#include "server/Schema.h"
#include "server/Session.h"

#include "engine/base/Log.h"

#include <arpa/inet.h>
#include <httplib.h>

#include <stdexcept>

namespace game {
namespace {

constexpr const char* kJson = "application/json; charset=utf-8";
// The reason of a refusal, for people and tools; the client reads the body only.
constexpr const char* kRefusalHeader = "X-Game-Refusal";
constexpr int kKeepAliveRequests = 1000;
constexpr std::string_view kUrlEncoded = "application/x-www-form-urlencoded";

// The name is a view into the path that was parsed, so it is valid only while that text lives.
struct ParsedPath {
    PathPrefix prefix = PathPrefix::Game;
    std::string_view name;
    bool valid = false;
};

// Splits "/user/abc" into the User prefix and the name "abc". With any other start, valid stays
// false and the default prefix means nothing.
ParsedPath parsePath(std::string_view path) {
    constexpr std::string_view kUser = "/user/";
    constexpr std::string_view kGame = "/game/";
    ParsedPath parsed;
    if (path.starts_with(kUser)) {
        parsed = {PathPrefix::User, path.substr(kUser.size()), true};
    } else if (path.starts_with(kGame)) {
        parsed = {PathPrefix::Game, path.substr(kGame.size()), true};
    }
    return parsed;
}

// Null covers both a path with an unknown prefix and a name that no operation has.
const Operation* operationAt(std::string_view path) {
    const ParsedPath parsed = parsePath(path);
    return parsed.valid ? findOperation(parsed.prefix, parsed.name) : nullptr;
}

// Takes plain digits only, so a sign or a space gives nothing, and so does 0. The caller treats a
// missing header and a malformed one alike.
std::optional<std::int64_t> parseUid(const std::optional<std::string>& uid) {
    if (!uid || uid->empty() || uid->size() > 19) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : *uid) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value > 0 ? std::optional<std::int64_t>(value) : std::nullopt;
}

// The request's fields: its query, then its URL-encoded or multipart body;
// none when the body cannot be read.
std::optional<Form> readForm(const httplib::Request& req, const httplib::ContentReader& reader) {
    Form form;
    // The query goes in before the body, and since the first value of a name is kept, a query
    // field wins over a body field of the same name.
    for (const auto& [name, value] : req.params) form.set(name, value);
    bool read = true;
    if (req.is_multipart_form_data()) {
        // A part's name arrives first and its content follows in one or more pieces, so each piece
        // is appended to the latest part. The fields are set only when all the parts are complete.
        std::vector<std::pair<std::string, std::string>> parts;
        read = reader(
            [&](const httplib::MultipartFormData& part) {
                parts.emplace_back(part.name, std::string());
                return true;
            },
            [&](const char* data, std::size_t length) {
                if (!parts.empty()) parts.back().second.append(data, length);
                return true;
            });
        for (auto& [name, value] : parts) form.set(std::move(name), std::move(value));
    } else {
        // The body is read to its end whatever its content type, but only URL-encoded text adds
        // fields. Another type leaves the form with the query alone.
        std::string body;
        read = reader([&](const char* data, std::size_t length) {
            body.append(data, length);
            return true;
        });
        if (req.get_header_value("Content-Type").starts_with(kUrlEncoded)) {
            httplib::Params fields;
            // This parser belongs to httplib's internal detail namespace, so check it when the
            // library is updated.
            httplib::detail::parse_query_text(body, fields);
            for (const auto& [name, value] : fields) form.set(name, value);
        }
    }
    return read ? std::optional<Form>(std::move(form)) : std::nullopt;
}

void writeReply(httplib::Response& res, const ServerReply& reply) {
    res.status = reply.status;
    // The header does double duty: the error handler looks for it to tell a finished refusal from
    // a bare library error.
    if (!reply.refusal.empty()) res.set_header(kRefusalHeader, reply.refusal);
    res.set_content(reply.body, kJson);
}

}  // namespace

// Only the text is examined and no name is looked up, so every host name other than "localhost"
// gives false.
bool isLoopbackHost(const std::string& host) {
    if (host == "localhost") return true;
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
    return false;
}

// Members are initialised in the order the class declares them, so settings_ must stay ahead of
// db_ and random_, which read it. The parameter itself has been moved from by then.
GameServer::GameServer(ServerSettings settings, ServerTables tables, std::shared_ptr<const Clock> clock)
    : settings_(std::move(settings)),
      tables_(std::move(tables)),
      clock_(std::move(clock)),
      db_(settings_.database),
      random_(settings_.seed) {
    FrontEndLimits limits;
    limits.framing.maxBodyBytes = settings_.maxBodyBytes;
    limits.requestTimeout = settings_.requestReadTimeout;
    limits.keepAliveTimeout = settings_.keepAliveTimeout;
    limits.workers = settings_.threads;
    limits.maxRequestsPerConnection = kKeepAliveRequests;
    // The front end calls this for requests it turns down itself, so they get the same envelope
    // and refusal header as the others. The callback holds this object's address, which stays good
    // because the server cannot be copied.
    http_ = std::make_unique<HttpFrontEnd>(
        limits, [this](int status, std::string_view path, const std::string& why) {
            const ServerReply reply = refuseRequest(path, status, why);
            return FrontEndRefusal{reply.body, kJson, kRefusalHeader, reply.refusal};
        });
    Schema::apply(db_);
    installRoutes();
}

// Shuts the front end down while the database and the mutex that its handlers use still exist.
GameServer::~GameServer() {
    stop();
}

void GameServer::installRoutes() {
    // The front end reads each request whole and refuses larger bodies; this
    // stays as the library's own guard.
    http_->set_payload_max_length(settings_.maxBodyBytes);
    // Headers and body go out as separate writes; without this each answer
    // would wait for the client's delayed acknowledgement.
    http_->set_tcp_nodelay(true);
    // The body is read here rather than by the library, which refuses
    // URL-encoded bodies past a smaller limit of its own.
    http_->Post(R"(/(user|game)/[^/]+)", [this](const httplib::Request& req, httplib::Response& res,
                                                const httplib::ContentReader& reader) {
        const std::optional<Form> form = readForm(req, reader);
        if (!form) {
            writeReply(res, refuseRequest(req.path, 400, "malformed request"));
            return;
        }
        const std::optional<std::string> uid =
            req.has_header("uid") ? std::optional<std::string>(req.get_header_value("uid")) : std::nullopt;
        writeReply(res, handle(req.path, uid, *form));
    });
    // Unknown paths, other methods and oversized bodies still get an envelope.
    http_->set_error_handler(
        httplib::Server::HandlerWithResponse([this](const httplib::Request& req, httplib::Response& res) {
            // A refusal of ours already carries its envelope.
            if (res.has_header(kRefusalHeader)) return httplib::Server::HandlerResponse::Unhandled;
            const std::string why = res.status == 413   ? "request body too large"
                                    : res.status == 404 ? "unknown operation"
                                                        : "malformed request";
            writeReply(res, refuseRequest(req.path, res.status, why));
            return httplib::Server::HandlerResponse::Handled;
        }));
}

// Maps the HTTP status back to a refusal code, with BadRequest for whatever is neither 413 nor
// 404. A known path still gets its operation's own refusal body, built without an account.
ServerReply GameServer::refuseRequest(std::string_view path, int status, const std::string& why) {
    const RefusalCode code = status == 413   ? RefusalCode::BodyTooLarge
                             : status == 404 ? RefusalCode::UnknownOperation
                                             : RefusalCode::BadRequest;
    return refuse(operationAt(path), std::nullopt, Form{}, static_cast<int>(code), why, status);
}

std::string GameServer::answerBytes(std::string_view received) {
    return http_->answer(received);
}

int GameServer::bind() {
    if (!isLoopbackHost(settings_.host)) {
        throw std::runtime_error("the server only listens on loopback addresses, not " + settings_.host);
    }
    int port = settings_.port;
    // bind_to_any_port reports failure with a negative number, and the other branch is made to do
    // the same, so one check covers both.
    if (port == 0) {
        port = http_->bind_to_any_port(settings_.host);
    } else if (!http_->bind_to_port(settings_.host, port)) {
        port = -1;
    }
    if (port <= 0)
        throw std::runtime_error("cannot listen on " + settings_.host + ":" + std::to_string(settings_.port));
    return port;
}

void GameServer::serve() {
    http_->listen_after_bind();
}

void GameServer::stop() {
    if (http_) http_->shutdown();
}

ServerReply GameServer::handle(std::string_view path, const std::optional<std::string>& uid,
                               const Form& form) {
    // An unknown operation is answered here, before the lock is taken or the database is used.
    const Operation* op = operationAt(path);
    if (!op) {
        return refuse(nullptr, std::nullopt, form, static_cast<int>(RefusalCode::UnknownOperation),
                      "unknown operation", httpStatusFor(RefusalCode::UnknownOperation));
    }
    return run(*op, uid, form);
}

ServerReply GameServer::run(const Operation& op, const std::optional<std::string>& uid, const Form& form) {
    // The lock is held until the reply is built, including the refusals in the handlers below.
    // refuse therefore must not lock the mutex itself: it is not recursive, and the request would
    // block on itself.
    std::lock_guard lock(mutex_);
    ServerContext context{db_, tables_, *clock_, random_};
    std::optional<std::int64_t> accountId;
    try {
        // Declared inside the try block so that an exception ends this transaction before a
        // handler runs; refuse opens its own on the same connection.
        Transaction tx(db_);
        // The visitor login is the one operation that names its account by openId; all others need
        // the uid header.
        if (op.name == kVisitorLogin) {
            accountId = AccountRules::findOrCreate(context, form.text("openId"));
        } else {
            accountId = parseUid(uid);
            // An id without an account is cleared, so the refusal that follows is built without a
            // session.
            if (accountId && !AccountStore::load(db_, *accountId)) accountId.reset();
            require(accountId.has_value(), RefusalCode::UnknownAccount, "no account has that uid");
        }
        Session session(context, *AccountStore::load(db_, *accountId));
        // Time-based changes are applied before the operation sees the account, and they are
        // stored with its result or not at all.
        AccountRules::refresh(session);
        const nlohmann::json body = op.handle(session, form);
        // The session's changes must be written before the commit, and the success reply is made
        // only once the commit has gone through.
        session.save();
        tx.commit();
        ServerReply reply;
        reply.body = envelope(0, "ok", body);
        return reply;
    } catch (const Refusal& refusal) {
        // A refusal's text goes to the client as well as to the log, unlike that of the unexpected
        // errors below.
        engine::Log::info("refused " + std::string(op.name) + ": " + refusal.what());
        return refuse(&op, accountId, form, static_cast<int>(refusal.code()), refusal.what(),
                      httpStatusFor(refusal.code()));
    } catch (const std::exception& error) {
        engine::Log::error("failed " + std::string(op.name) + ": " + error.what());
        // The account is left out on purpose: the database may be what failed, and without an
        // account refuse does not read it.
        return refuse(&op, std::nullopt, form, static_cast<int>(RefusalCode::Internal), "server error",
                      httpStatusFor(RefusalCode::Internal));
    }
}

// Builds the operation's refusal body from the account as it stands, inside a
// transaction that is rolled back: a refusal writes nothing.
ServerReply GameServer::refuse(const Operation* op, std::optional<std::int64_t> account, const Form& form,
                               int code, const std::string& why, int status) {
    nlohmann::json body = nlohmann::json::object();
    if (op) {
        try {
            if (account) {
                ServerContext context{db_, tables_, *clock_, random_};
                // Never committed, so whatever the refresh changes here is dropped once the body
                // is built.
                Transaction readOnly(db_);
                if (std::optional<Account> row = AccountStore::load(db_, *account)) {
                    Session session(context, std::move(*row));
                    AccountRules::refresh(session);
                    body = op->refused(&session, form);
                }
            } else {
                body = op->refused(nullptr, form);
            }
        } catch (const std::exception& error) {
            engine::Log::error("cannot build the refusal of " + std::string(op->name) + ": " + error.what());
            // When the account cannot be read, the body falls back to the one the operation gives
            // without a session.
            body = op->refused(nullptr, form);
        }
    }
    ServerReply reply;
    reply.status = status;
    reply.refusal = why;
    reply.body = envelope(code, why, body);
    return reply;
}

std::string GameServer::envelope(int code, const std::string& msg, const nlohmann::json& body) const {
    const nlohmann::json reply{{"header", Header{code, msg, std::to_string(clock_->nowMs())}},
                               {"body", body}};
    // dump would throw on text that is not valid UTF-8; with replace, the bad bytes become U+FFFD
    // and the reply still goes out.
    return reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace game
