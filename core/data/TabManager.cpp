#include "core/data/TabManager.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/res/Resources.h"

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

void TabManager::Init() {
    tables_.clear();
    failure_.reset();
    for (const RecordType* type : allRecordTypes()) {
        const std::string name(type->name());
        auto bytes = engine::Resources::loadBytes("Tabs/" + name);
        if (!bytes) {
            engine::Log::warning("table data: " + name + " not exist");
            continue;
        }
        tables_.push_back({type, std::move(*bytes)});
    }
    curentCount_ = 0;
    totalCount_ = static_cast<int>(tables_.size());
    engine::Log::info(std::to_string(totalCount_) + "张表将要加入到内存中");
    Load();
}

void TabManager::Load() {
    for (std::size_t index = 0; index < tables_.size(); ++index) {
        const Table& table = tables_[index];
        // Counted before the table is read, so a failure names its own index.
        curentCount_ = static_cast<int>(index);
        try {
            table.Load();
        } catch (const std::exception& e) {
            const std::string name(table.type->name());
            engine::Log::error(e.what());
            engine::Log::error("解析第" + std::to_string(curentCount_) + "张表[table: " + name + " 出错" +
                               e.what() + ",表长度为" + std::to_string(table.data.size()));
            failure_ = LoadFailure{name, e.what()};
            tables_.clear();
            return;
        }
    }
    if (!tables_.empty()) {
        engine::Log::info(std::string(tables_.back().type->name()) + "  " + std::to_string(tables_.size()));
    }
    curentCount_ = totalCount_;
    tables_.clear();  // the bytes are parsed; keep no second copy
    LoadFinish();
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
