// Loading every record type with 2,000 rows each: the row reader alone, one
// table after another (bytes in memory; the argument is the longest text),
// the tables parsed side by side as the start-up load does, the whole
// start-up load from the asset folder, and a plain serial read of the same
// files to hold it against. The side-by-side ones report wall time and the
// CPU time of all threads.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>

#include <unistd.h>

#include "core/data/ParallelTableLoad.h"
#include "core/data/RecordType.h"
#include "core/data/TabManager.h"
#include "core/data/TableBytes.h"
#include "core/data/TableFile.h"
#include "engine/base/Log.h"
#include "engine/res/Resources.h"

namespace {

constexpr int kRows = 2000;

// Texts of 4 up to about `longest` bytes, mostly with some Chinese in them,
// like names, keys and number lists in the data.
std::string textFor(int row, std::size_t column, std::size_t longest) {
    static const std::string kPieces[] = {"Lv", "攻击", "W00", "desc_", "3|4|5", "1.25", "宝箱"};
    std::string text;
    const std::size_t length = 4 + (static_cast<std::size_t>(row) * 7 + column * 13) % (longest - 3);
    for (std::size_t i = 0; text.size() < length; ++i)
        text += kPieces[(row + column + i) % std::size(kPieces)];
    return text;
}

std::vector<std::uint8_t> tableFor(const game::RecordType& type, std::size_t longest) {
    game::TableWriter out;
    for (int row = 1; row <= kRows; ++row) {
        const auto& columns = type.columns();
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (c == 0) {
                out.putInt(row);
            } else if (columns[c].kind == game::ColumnKind::String) {
                out.putString(textFor(row, c, longest));
            } else {
                out.putCell(columns[c].kind, std::to_string((row * 31 + static_cast<int>(c)) % 1000));
            }
        }
    }
    return out.take();
}

constexpr std::size_t kLongText = 27;   // half the texts need a heap block
constexpr std::size_t kShortText = 10;  // ids and numbers only

const std::vector<std::vector<std::uint8_t>>& allTables(std::size_t longest) {
    static std::map<std::size_t, std::vector<std::vector<std::uint8_t>>> sets;
    auto& tables = sets[longest];
    if (tables.empty()) {
        for (const game::RecordType* type : game::allRecordTypes())
            tables.push_back(tableFor(*type, longest));
    }
    return tables;
}

void BM_ParseAllTables(benchmark::State& state) {
    const auto& types = game::allRecordTypes();
    const auto& tables = allTables(static_cast<std::size_t>(state.range(0)));
    std::size_t bytes = 0;
    for (const auto& t : tables) bytes += t.size();
    for (auto _ : state) {
        for (std::size_t i = 0; i < types.size(); ++i) types[i]->LoadBytes(tables[i]);
        // Dropping the tables is not part of loading them.
        state.PauseTiming();
        game::TabManager::Reset();
        state.ResumeTiming();
    }
    state.counters["tables"] = static_cast<double>(types.size());
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    game::TabManager::Reset();
}
BENCHMARK(BM_ParseAllTables)->Arg(kLongText)->Arg(kShortText)->Unit(benchmark::kMillisecond);

void BM_ParseAllTablesSideBySide(benchmark::State& state) {
    const auto& types = game::allRecordTypes();
    const auto& bytes = allTables(static_cast<std::size_t>(state.range(0)));
    std::vector<game::TabManager::Table> tables;
    for (std::size_t i = 0; i < types.size(); ++i) tables.push_back({types[i], bytes[i]});
    for (auto _ : state) {
        for (auto& outcome : game::parseTables(tables)) outcome.table->install();
        state.PauseTiming();
        game::TabManager::Reset();
        state.ResumeTiming();
    }
    game::TabManager::Reset();
}
BENCHMARK(BM_ParseAllTablesSideBySide)
    ->Arg(kLongText)
    ->Arg(kShortText)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The 69 table files written to a fresh asset folder, made the resource root
// while it lives.
class TableFolder {
public:
    TableFolder()
        : dir_(std::filesystem::temp_directory_path() / ("tables_bench_" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir_ / "Tabs");
        const auto& types = game::allRecordTypes();
        for (std::size_t i = 0; i < types.size(); ++i) {
            const auto& bytes = allTables(kLongText)[i];
            std::ofstream(dir_ / "Tabs" / std::string(types[i]->name()), std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
        }
        engine::Resources::setRoot(dir_);
        engine::Log::setMinLevel(engine::LogLevel::Warning);
    }
    ~TableFolder() {
        engine::Log::setMinLevel(engine::LogLevel::Debug);
        engine::Resources::setRoot(savedRoot_);
        std::filesystem::remove_all(dir_);
    }
    TableFolder(const TableFolder&) = delete;
    TableFolder& operator=(const TableFolder&) = delete;

private:
    std::filesystem::path dir_;
    std::filesystem::path savedRoot_ = engine::Resources::root();
};

void BM_StartUpLoadFromFiles(benchmark::State& state) {
    const TableFolder folder;
    for (auto _ : state) {
        if (!game::TabManager::ThreadLoad()) state.SkipWithError("the load failed");
        state.PauseTiming();
        game::TabManager::Reset();
        state.ResumeTiming();
    }
    game::TabManager::Reset();
}
BENCHMARK(BM_StartUpLoadFromFiles)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// What the start-up load is measured against: the same files read one after
// another, nothing parsed.
void BM_ReadAllTableFilesSerially(benchmark::State& state) {
    const TableFolder folder;
    const auto& types = game::allRecordTypes();
    for (auto _ : state) {
        std::size_t bytes = 0;
        for (const game::RecordType* type : types) {
            const auto file = game::readTableFile(type->name());
            if (!file) state.SkipWithError("a table file is missing");
            bytes += file ? file->size() : 0;
        }
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_ReadAllTableFilesSerially)->Unit(benchmark::kMillisecond);

}  // namespace
