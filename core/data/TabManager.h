#pragma once
// Loads every static table once, at start-up, from "Tabs/<record>". Loading
// runs to the end inside ThreadLoad: the caller's thread waits while the
// tables are read and parsed side by side, then puts them in place in table
// order. A damaged table stops the load with two error lines; the caller
// learns of it from the result and from Failure(), so the start-up scene can
// say so.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/data/RecordType.h"

namespace game {

struct ParseOutcome;

class TabManager {
public:
    struct Table {
        const RecordType* type = nullptr;
        std::vector<std::uint8_t> data;
        void Load() const { type->LoadBytes(data); }
    };

    struct LoadFailure {
        std::string table;    // the record type that could not be read
        std::string message;  // what was wrong with it
    };

    // Loads every table unless that was done already, then calls onFinished.
    // True once every table is loaded; false when a table stopped the load
    // (onFinished is not called then). A later call tries again.
    static bool ThreadLoad(std::function<void()> onFinished = {});
    static void LoadFinish();
    static void UnLoadTabResources() {}
    static void LoadLanguage() {}

    static bool isLoaded() { return s_Loaded; }
    static int totalCount() { return totalCount_; }
    static int curentCount() { return curentCount_; }
    static const std::optional<LoadFailure>& Failure() { return failure_; }

    // Forgets every table and the loaded state (for tests).
    static void Reset();

private:
    // A table of the load under way: its bytes are parsed and gone by then.
    struct Loading {
        const RecordType* type = nullptr;
        std::size_t byteCount = 0;
    };

    static void Init();
    static void Load(std::vector<ParseOutcome>& parsed);
    static void fail(const Loading& table, const std::string& error);

    static inline bool s_Loaded = false;
    static inline std::vector<Loading> tables_;
    static inline int totalCount_ = 0;
    static inline int curentCount_ = 0;
    static inline std::function<void()> OnFinished;
    static inline std::optional<LoadFailure> failure_;
};

}  // namespace game
