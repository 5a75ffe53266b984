/*
 * Keeps typed values in a sorted map and mirrors them to a checksummed text file. Setters and
 * deletions change the map and raise dirty_; save() encodes the whole map and replaces the file
 * only when dirty_ is set. openFile() goes the other way: it reads the text, and decode() hands
 * over a map only if the whole file checks out. Without a file the same calls work on the map
 * alone.
 */
#include "engine/res/Preferences.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/ReadFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// File layout: a header line, one "<type>\t<key>\t<value>" line per entry, and
// a trailer with the entry count and a hash of everything before it, so a
// damaged or foreign file is recognised instead of half read.
constexpr std::string_view kHeader = "prefs 1\n";
constexpr std::string_view kTrailerTag = "end";
constexpr char kIntTag = 'i';
constexpr char kFloatTag = 'f';
constexpr char kStringTag = 's';
constexpr mode_t kFileModeBits = S_IRUSR | S_IWUSR;

// The multiplication is meant to wrap modulo 2^64. Bytes are taken as unsigned so that the hash
// does not depend on whether char is signed.
std::uint64_t fnv1a(std::string_view bytes) {
    constexpr std::uint64_t kOffset = 14695981039346656037ull;
    constexpr std::uint64_t kPrime = 1099511628211ull;
    std::uint64_t h = kOffset;
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= kPrime;
    }
    return h;
}

// Removes raw tabs and newlines from keys and strings, which lets decode() split on those two
// characters without looking at quoting. A tab inside a value is written as a backslash followed
// by the letter t.
void appendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out += c;
        }
    }
}

// Inverse of appendEscaped(). A backslash at the very end or before an unknown letter gives
// nullopt, so the entry is refused rather than guessed at.
std::optional<std::string> unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
            case '\\': out += '\\'; break;
            case 't': out += '\t'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            default: return std::nullopt;
        }
    }
    return out;
}

// to_chars ignores the locale and writes the shortest text that reads back as the same value, so
// 0.1f is stored as 0.1 and survives a round trip. 32 bytes are ample for the int, float and
// size_t values passed in.
template <class T>
std::string numberText(T value) {
    char buf[32];
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}

// The whole text must be consumed: "12" parses, while "12x", an empty text and an out-of-range
// number give nullopt.
template <class T>
std::optional<T> parseNumber(std::string_view text) {
    T value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// Empty fields are kept, so n tabs give n + 1 parts. An entry holding an empty string,
// "s\tname\t", still has three parts. The views point into the caller's text, which must outlive
// them.
std::vector<std::string_view> splitTabs(std::string_view line) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string_view::npos; start = tab + 1) {
        parts.push_back(line.substr(start, tab - start));
    }
    parts.push_back(line.substr(start));
    return parts;
}

// Up to 16 hex digits without leading zeros. decode() compares this text and not a number, so
// writing and checking must share this function.
std::string hashText(std::uint64_t hash) {
    char buf[17];
    const auto result = std::to_chars(buf, buf + sizeof buf, hash, 16);
    return std::string(buf, result.ptr);
}

// A map with HERO = 3 becomes the header, the line "i\tHERO\t3" and a trailer "end\t1\t<hash>".
// The hash is taken before the trailer is added and so covers the header and the entries, but not
// the count.
template <class Map>
std::string encode(const Map& values) {
    std::string out(kHeader);
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value)) {
            out += kIntTag;
            out += '\t';
            appendEscaped(out, key);
            out += '\t' + numberText(*i);
        } else if (const float* f = std::get_if<float>(&value)) {
            out += kFloatTag;
            out += '\t';
            appendEscaped(out, key);
            out += '\t' + numberText(*f);
        } else {
            out += kStringTag;
            out += '\t';
            appendEscaped(out, key);
            out += '\t';
            appendEscaped(out, std::get<std::string>(value));
        }
        out += '\n';
    }
    const std::uint64_t hash = fnv1a(out);
    out += std::string(kTrailerTag) + '\t' + numberText(values.size()) + '\t' + hashText(hash) + '\n';
    return out;
}

// The entries of a well-formed file, or a reason why it is not one.
template <class Map>
bool decode(std::string_view text, Map& out, std::string& why) {
    if (text.substr(0, kHeader.size()) != kHeader) {
        why = "unknown header";
        return false;
    }
    if (text.empty() || text.back() != '\n') {
        why = "truncated";
        return false;
    }
    // The search starts before the final newline and finds the one ending the previous line; the
    // trailer begins right after it. With no earlier newline npos + 1 wraps to 0, and the text,
    // which starts with the header, then fails the tag check below.
    const std::size_t trailerStart = text.rfind('\n', text.size() - 2) + 1;
    const auto trailer = splitTabs(text.substr(trailerStart, text.size() - trailerStart - 1));
    const std::string_view body = text.substr(0, trailerStart);
    if (trailer.size() != 3 || trailer[0] != kTrailerTag || trailer[2] != hashText(fnv1a(body))) {
        why = "checksum mismatch or truncated";
        return false;
    }
    Map values;
    // The trailer check has passed, so body holds at least the header and ends with a newline.
    // That makes the find() in the loop succeed for every remaining line.
    std::string_view rest = body.substr(kHeader.size());
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const auto parts = splitTabs(rest.substr(0, end));
        rest.remove_prefix(end + 1);
        auto key = parts.size() == 3 && parts[0].size() == 1 ? unescape(parts[1]) : std::nullopt;
        if (!key) {
            why = "malformed entry";
            return false;
        }
        std::optional<typename Map::mapped_type> value;
        switch (parts[0][0]) {
            case kIntTag:
                if (auto i = parseNumber<int>(parts[2])) value = *i;
                break;
            case kFloatTag:
                if (auto f = parseNumber<float>(parts[2])) value = *f;
                break;
            case kStringTag:
                if (auto s = unescape(parts[2])) value = std::move(*s);
                break;
            default: break;
        }
        // Reached for an unknown type tag as well as for a value that does not parse.
        if (!value) {
            why = "malformed value for key " + *key;
            return false;
        }
        values.insert_or_assign(std::move(*key), std::move(*value));
    }
    // A count that does not parse is nullopt and compares unequal too. A repeated key also ends
    // here, since two lines for one key leave a single map entry against a count of 2.
    if (parseNumber<std::size_t>(trailer[1]) != values.size()) {
        why = "entry count mismatch";
        return false;
    }
    // Assigned only after the last check, so a refused file leaves the caller's map as it was.
    out = std::move(values);
    return true;
}

// write() may take only part of the bytes or be interrupted by a signal, so the loop goes on with
// what is left.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Makes the folder (owner only) when it is missing.
bool ensureFolder(const fs::path& folder) {
    std::error_code ec;
    if (folder.empty() || fs::is_directory(folder, ec)) return true;
    if (!fs::create_directories(folder, ec)) return false;
    fs::permissions(folder, fs::perms::owner_all, ec);
    return true;
}

// Temp file + fsync + rename + fsync of the folder: after a crash at any point
// the file holds either the old or the new complete content.
bool writeAtomically(const fs::path& file, std::string_view bytes, std::string& why) {
    if (!ensureFolder(file.parent_path())) {
        why = "cannot create folder";
        return false;
    }
    // The suffix is appended to the full name, prefs.dat giving prefs.dat.tmp, and the file sits
    // in the same folder because rename() cannot cross file systems.
    const fs::path temp = fs::path(file) += ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kFileModeBits);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    // The mode given to open() applies only to a newly created file, so fchmod() also covers a
    // leftover temp file. The sync must come before the rename, or a crash could leave the final
    // name on content that was not yet stored.
    const bool written = ::fchmod(fd, kFileModeBits) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    // An empty why means success from here on. errno is read before close() can overwrite it, and
    // a close() error counts only when nothing failed earlier.
    why = written ? "" : std::strerror(errno);
    if (::close(fd) != 0 && written) why = std::strerror(errno);
    if (!why.empty()) {
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        why = std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    // Syncing the folder makes the rename itself durable. Failing to open it is not reported as an
    // error, since the new file is already in place.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

}  // namespace

Preferences& Preferences::instance() {
    static Preferences store;
    return store;
}

// A relative XDG_DATA_HOME is ignored. When HOME is unset or empty, the system's temp folder
// serves as the base.
fs::path Preferences::userDataFolder(std::string_view gameFolder) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / gameFolder;
    const char* home = std::getenv("HOME");
    const fs::path base = home && *home ? fs::path(home) : fs::temp_directory_path();
    return base / ".local" / "share" / gameFolder;
}

void Preferences::openFile(fs::path file) {
    file_ = std::move(file);
    load();
}

void Preferences::useMemory() {
    file_.reset();
    values_.clear();
    dirty_ = false;
}

// Needs file_ to be set. A missing file is the normal first start and stays silent; one that
// exists but cannot be read is logged.
void Preferences::load() {
    values_.clear();
    dirty_ = false;
    const auto text = readFileText(*file_);
    if (!text) {
        std::error_code ec;
        if (fs::exists(*file_, ec)) Log::error("preferences: cannot read " + file_->string() + "; starting empty");
        return;
    }
    std::string why;
    if (decode(*text, values_, why)) return;
    // Keep the damaged file aside so the next save does not destroy what may
    // still be recovered by hand.
    const fs::path aside = fs::path(*file_) += ".corrupt";
    std::error_code ec;
    fs::rename(*file_, aside, ec);
    Log::error("preferences: " + file_->string() + " is corrupt (" + why + "); starting empty, kept as " +
               aside.string());
}

// Gives nullptr for a missing key and also for a value of another type, so getInt() on a stored
// float returns the fallback and does not convert.
template <class T>
const T* Preferences::find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

int Preferences::getInt(std::string_view key, int fallback) const {
    const int* v = find<int>(key);
    return v ? *v : fallback;
}

float Preferences::getFloat(std::string_view key, float fallback) const {
    const float* v = find<float>(key);
    return v ? *v : fallback;
}

std::string Preferences::getString(std::string_view key, std::string_view fallback) const {
    const std::string* v = find<std::string>(key);
    return v ? *v : std::string(fallback);
}

// Storing an equal value leaves dirty_ alone and spares a write. The variant compares its type
// first, so replacing int 1 with float 1 counts as a change.
void Preferences::put(std::string_view key, Value value) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else if (it->second != value) {
        it->second = std::move(value);
    } else {
        return;
    }
    dirty_ = true;
}

void Preferences::setInt(std::string_view key, int value) { put(key, value); }
void Preferences::setFloat(std::string_view key, float value) { put(key, value); }
void Preferences::setString(std::string_view key, std::string_view value) { put(key, std::string(value)); }

bool Preferences::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Preferences::deleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void Preferences::deleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

// In memory there is nothing to write, so the changes just count as saved. After a failed write
// dirty_ stays set and the next call tries again.
bool Preferences::save() {
    if (!dirty_) return true;
    if (!file_) {
        dirty_ = false;
        return true;
    }
    std::string why;
    if (!writeAtomically(*file_, encode(values_), why)) {
        Log::error("preferences: cannot save " + file_->string() + ": " + why);
        return false;
    }
    dirty_ = false;
    return true;
}

}  // namespace engine
