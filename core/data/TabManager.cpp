#include "core/data/TabManager.h"

#include "core/data/ParallelTableLoad.h"
#include "core/data/TableNotes.h"
#include "engine/base/Log.h"

namespace game {

bool TabManager::ThreadLoad(std::function<void()> onFinished) {
    OnFinished = std::move(onFinished);
    if (s_Loaded) {
        LoadFinish();
    } else {
        Init();
    }
    return s_Loaded;
}

void TabManager::LoadFinish() {
    s_Loaded = true;
    if (OnFinished) OnFinished();
}

// The tables are read and parsed side by side; what is logged and put in
// place follows in table order, as if they were loaded one after another.
void TabManager::Init() {
    tables_.clear();
    failure_.reset();
    const auto& types = allRecordTypes();
    std::vector<TableFileOutcome> files = loadTableFiles(types);
    std::vector<ParseOutcome> parsed;
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (!files[i].found) {
            engine::Log::warning("table data: " + std::string(types[i]->name()) + " not exist");
            continue;
        }
        tables_.push_back({types[i], files[i].byteCount});
        parsed.push_back(std::move(files[i].parsed));
    }
    curentCount_ = 0;
    totalCount_ = static_cast<int>(tables_.size());
    engine::Log::info(std::to_string(totalCount_) + "张表将要加入到内存中");
    Load(parsed);
}

// Installs the parsed tables in order, each after its reader's messages, up
// to the first damaged one.
void TabManager::Load(std::vector<ParseOutcome>& parsed) {
    for (std::size_t index = 0; index < tables_.size(); ++index) {
        // Counted before the table is installed, so a failure names its own index.
        curentCount_ = static_cast<int>(index);
        ParseOutcome& outcome = parsed[index];
        TableNotes::writeAll(outcome.notes);
        if (!outcome.table) {
            fail(tables_[index], outcome.error);
            return;
        }
        outcome.table->install();
    }
    if (!tables_.empty()) {
        engine::Log::info(std::string(tables_.back().type->name()) + "  " + std::to_string(tables_.size()));
    }
    curentCount_ = totalCount_;
    tables_.clear();
    LoadFinish();
}

void TabManager::fail(const Loading& table, const std::string& error) {
    const std::string name(table.type->name());
    engine::Log::error(error);
    engine::Log::error("解析第" + std::to_string(curentCount_) + "张表[table: " + name + " 出错" + error +
                       ",表长度为" + std::to_string(table.byteCount));
    failure_ = LoadFailure{name, error};
    tables_.clear();
}

void TabManager::Reset() {
    for (const RecordType* type : allRecordTypes()) type->unload();
    s_Loaded = false;
    tables_.clear();
    totalCount_ = 0;
    curentCount_ = 0;
    OnFinished = nullptr;
    failure_.reset();
}

}  // namespace game
