// A reply text read as one of several records (picked by its first byte): the
// fast reader and the JSON tree must agree. What the fast reader takes, the
// tree must take and read the same; ParseReply refuses only with ReplyReadError.

#include "protocol/ReplyJson.h"
#include "protocol/ReplyRecords.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace {

using namespace game;

// The reference reading the others are measured against. Broken JSON, a top value that is not an
// object and a ReplyReadError from from_json all come back as nullopt; an exception of another
// type is not caught here.
template <class T>
std::optional<T> readThroughTree(std::string_view text) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    try {
        T record;
        from_json(j, record);
        return record;
    } catch (const ReplyReadError&) {
        return std::nullopt;
    }
}

// The view has no terminating zero, so the length goes in as the precision of %.*s.
[[noreturn]] void disagree(const char* what, std::string_view text) {
    std::fprintf(stderr, "%s: %.*s\n", what, static_cast<int>(text.size()), text.data());
    std::abort();
}

template <class T>
void check(std::string_view text) {
    T fast;
    const bool fastTook = replyjson::ReplyFastReader(text).TryRead(fast);
    const std::optional<T> tree = readThroughTree<T>(text);
    // This check has to come first: disagree never returns, so the next line can dereference
    // `tree`. A fast reader that refuses what the tree takes is no disagreement.
    if (fastTook && !tree) disagree("the fast reader took a text the tree refuses", text);
    if (fastTook && !(fast == *tree)) disagree("the fast reader and the tree read differently", text);
    try {
        const T parsed = ParseReply<T>(text);
        if (!tree) disagree("ParseReply took a text the tree refuses", text);
        if (!(parsed == *tree)) disagree("ParseReply and the tree read differently", text);
    } catch (const ReplyReadError&) {
        // A refusal is right only when the tree refused as well.
        if (tree) disagree("ParseReply refused a text the tree takes", text);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // With no first byte there is no record to pick; -1 keeps the input out of the corpus.
    if (size == 0) return -1;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    // A first byte of 7 gives 7 % 6 = 1, MailData; a remainder of 5 falls to the default.
    switch (data[0] % 6) {
        case 0:
            check<LoginData>(text);
            break;
        case 1:
            check<MailData>(text);
            break;
        case 2:
            check<StoreData>(text);
            break;
        case 3:
            check<TaskData>(text);
            break;
        case 4:
            check<GrowthFundData>(text);
            break;
        default:
            check<LevelClearingData>(text);
            break;
    }
    return 0;
}
