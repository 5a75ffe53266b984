#pragma once
// A sound table of the given ids whose clips are "<prefix><id>".

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/data/BattleTables.h"

namespace game::testing {

inline void FillSoundTable(std::initializer_list<int> ids, std::string_view prefix) {
    static_sfx_table::Tables.emplace();
    for (const int id : ids) {
        static_sfx_table row;
        row.OrderId = id;
        row.SfxId = std::string(prefix) + std::to_string(id);
        static_sfx_table::Tables->add(id, row);
    }
}

}  // namespace game::testing
