#include "core/state/PropsData.h"

#include <cstdlib>

#include "core/state/EquipType.h"

namespace game {

PropsData::PropsData(const PropsData& other) {
    *this = other;
}

PropsData& PropsData::operator=(const PropsData& other) {
    if (this == &other) return *this;
    StarCoin = other.StarCoin;
    Gene = other.Gene;
    ExpBottle = other.ExpBottle;
    ChangeExpBottleValue = other.ChangeExpBottleValue;
    ResurrectionCoin = other.ResurrectionCoin;
    AriesChestKey = other.AriesChestKey;
    BlackChestKey = other.BlackChestKey;
    NecklaceDrawings = other.NecklaceDrawings;
    GlovesDrawings = other.GlovesDrawings;
    CuirassDrawings = other.CuirassDrawings;
    BeltDrawings = other.BeltDrawings;
    ShoesDrawings = other.ShoesDrawings;
    ChangeDrawingsValue = other.ChangeDrawingsValue;
    return *this;
}

void PropsData::changeExpBottle(int value) {
    ExpBottle += value;
    ChangeExpBottleValue = std::abs(value);
}

template <class Self>
auto PropsData::DrawingsOf(Self& self, int equipType) -> decltype(&self.NecklaceDrawings) {
    switch (static_cast<EquipType>(equipType)) {
        case EquipType::Necklace:
            return &self.NecklaceDrawings;
        case EquipType::Gloves:
            return &self.GlovesDrawings;
        case EquipType::Cuirass:
            return &self.CuirassDrawings;
        case EquipType::Belt:
            return &self.BeltDrawings;
        case EquipType::Shoes:
            return &self.ShoesDrawings;
        case EquipType::Weapon:
            break;
    }
    return nullptr;
}

void PropsData::changeDrawings(int equipType, int value) {
    if (int* drawings = DrawingsOf(*this, equipType)) *drawings += value;
    std::vector<Listener> listeners;
    {
        std::lock_guard lock(listenersMutex_);
        for (const auto& [token, listener] : listeners_) listeners.push_back(listener);
    }
    for (const auto& listener : listeners) listener();
}

int PropsData::GetDrawingsNumber(int equipType) const {
    const int* drawings = DrawingsOf(*this, equipType);
    return drawings ? *drawings : 0;
}

int PropsData::AddActionUpdataDrawings(Listener listener) {
    std::lock_guard lock(listenersMutex_);
    listeners_.emplace_back(nextToken_, std::move(listener));
    return nextToken_++;
}

void PropsData::RemoveActionUpdataDrawings(int token) {
    std::lock_guard lock(listenersMutex_);
    std::erase_if(listeners_, [token](const auto& entry) { return entry.first == token; });
}

}  // namespace game
