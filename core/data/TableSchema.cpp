#include "core/data/TableSchema.h"

#include "core/framework/GameDebug.h"
#include "core/framework/VaskAlgo.h"

namespace game {
namespace {

// Pieces between separators, empty ones kept.
std::vector<std::string_view> pieces(std::string_view text, char separator) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator, start)) {
        out.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    out.push_back(text.substr(start));
    return out;
}

const std::string* sourceText(const RowCursor& in) {
    return in.previousText && !in.previousText->empty() ? in.previousText : nullptr;
}

int cellOrZero(std::string_view cell, const std::string& message) {
    if (const auto value = VaskAlgo::TryParseInt(cell)) return *value;
    GameDebug::LogShowy(message, LogKind::MainThread);
    return 0;
}

std::string where(const RowCursor& in, const std::string& text) {
    return "第" + std::to_string(in.readerIndex) + "行" + std::to_string(in.columnIndex) + "列:" + text;
}

}  // namespace

void fillIntArray(std::vector<int>& out, const RowCursor& in) {
    out.clear();
    const std::string* text = sourceText(in);
    if (!text) return;
    const std::string message = "表：" + std::string(in.fullName) + where(in, *text);
    for (std::string_view piece : pieces(*text, '|')) out.push_back(cellOrZero(piece, message));
}

void fillIntArray2(std::vector<std::vector<int>>& out, const RowCursor& in) {
    out.clear();
    const std::string* text = sourceText(in);
    if (!text) return;
    const std::string message = where(in, *text);
    for (std::string_view line : pieces(*text, '|')) {
        std::vector<int>& cells = out.emplace_back();
        for (std::string_view cell : pieces(line, ',')) cells.push_back(cellOrZero(cell, message));
    }
}

}  // namespace game
