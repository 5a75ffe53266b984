/*
 * Routes each message to the innermost collector alive on the calling thread, or to the log when
 * there is none; collectors form a per-thread stack linked through outer_.
 */
#include "core/data/TableNotes.h"

#include "core/common/GameDebug.h"

namespace game {
namespace {

thread_local TableNotes* t_current = nullptr;

void toLog(const std::string& message) {
    GameDebug::LogShowy(message, LogKind::MainThread);
}

}  // namespace

TableNotes::TableNotes() : outer_(t_current) {
    t_current = this;
}

TableNotes::~TableNotes() {
    // Restoring outer_ needs collectors to be destroyed in reverse order of creation, on the
    // thread that made them.
    t_current = outer_;
}

void TableNotes::write(std::string message) {
    if (t_current) {
        t_current->messages_.push_back(std::move(message));
    } else {
        toLog(message);
    }
}

void TableNotes::writeAll(const std::vector<std::string>& messages) {
    for (const std::string& message : messages) toLog(message);
}

}  // namespace game
