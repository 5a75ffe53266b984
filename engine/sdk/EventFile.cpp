/*
 * Builds one JSON object per event, logs it, then appends it to the file if a path is set. The
 * file is opened and closed for each event, so no handle is held between calls.
 */
#include "engine/sdk/EventFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Applies only when open creates the file; an existing one keeps its mode.
constexpr mode_t kUserOnly = 0600;

std::int64_t nowMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

bool appendLine(const std::filesystem::path& file, const std::string& line) {
    std::error_code ec;
    // The error code is not looked at, because a missing directory makes the open below fail.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, kUserOnly);
    if (fd < 0) return false;
    const std::string text = line + '\n';
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // A signal interrupted the call before it wrote anything, so the same bytes are tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    // Some file systems report a failed write only at close, so its result counts too.
    const bool closed = ::close(fd) == 0;
    return closed && done == text.size();
}

}  // namespace

EventFile& EventFile::instance() {
    static EventFile file;
    return file;
}

void EventFile::append(const std::string& service, nlohmann::ordered_json fields) const {
    nlohmann::ordered_json line;
    line["time"] = nowMillis();
    line["service"] = service;
    for (auto& [key, value] : fields.items()) line[key] = std::move(value);
    // Text that is not UTF-8 is kept, its bad bytes replaced, rather than lost.
    const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    Log::info(service + ": " + text);
    if (path_ && !appendLine(*path_, text))
        Log::error(service + ": cannot append to " + path_->string() + ": " + std::strerror(errno));
}

}  // namespace engine
