#include "core/data/StaticDataManager.h"

#include "core/framework/GameDebug.h"
#include "engine/res/Resources.h"

namespace game {

std::optional<std::vector<std::uint8_t>> StaticDataManager::ReadTabFile(std::string_view fileName) {
    GameDebug::LogShowy(std::string("read: ").append(fileName), LogKind::MainThread);
    auto bytes = engine::Resources::loadBytes(std::string("Tabs/").append(fileName));
    if (!bytes) GameDebug::LogError(std::string(fileName).append(" not exist"));
    return bytes;
}

std::size_t StaticDataManager::countRows(TableBytes bytes, std::span<const ColumnKind> kinds) {
    std::size_t rowWidth = 0;
    for (ColumnKind kind : kinds) rowWidth += fixedWidth(kind);
    if (rowWidth == 0 && !bytes.empty())
        throw TableFormatError("a record without stored columns cannot be read");
    std::size_t rows = 0;
    std::size_t offset = 0;
    while (offset < bytes.size()) {
        for (ColumnKind kind : kinds) {
            if (kind == ColumnKind::String) {
                SkipString(bytes, offset);
            } else {
                requireBytes(bytes, offset, fixedWidth(kind));
                offset += fixedWidth(kind);
            }
        }
        ++rows;
    }
    return rows;
}

void StaticDataManager::logInit(std::string_view typeName, std::string_view fileName) {
    GameDebug::LogShowy(std::string("加载表").append(typeName).append(" <<< ").append(fileName),
                        LogKind::MainThread);
}

void StaticDataManager::logInitError(std::string_view typeName, std::string_view error) {
    GameDebug::LogShowy(std::string("错误在").append(typeName).append("\n").append(error),
                        LogKind::MainThread);
}

}  // namespace game
