/*
 * Changes the consumable counters and tells listeners about drawings. A drawings change picks the
 * slot's counter through DrawingsOf, then calls the listeners on the caller's thread from a copy
 * taken under the mutex, which guards the listener list and not the counters.
 */
#include "core/state/PropsData.h"

#include <cstdlib>

#include "core/state/EquipType.h"

namespace game {

void PropsData::changeExpBottle(int value) {
    ExpBottle += value;
    // Keeps the size without the sign: a change of -5 lowers ExpBottle by 5 and stores 5 here.
    ChangeExpBottleValue = std::abs(value);
}

// Self is deduced as const or non-const, so one switch serves both changeDrawings and
// GetDrawingsNumber.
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
    // The loop runs over a copy, so a listener removed by an earlier one in this round is still
    // called.
    for (const auto& listener : drawingsListeners_.snapshot()) listener();
}

int PropsData::GetDrawingsNumber(int equipType) const {
    const int* drawings = DrawingsOf(*this, equipType);
    return drawings ? *drawings : 0;
}

int PropsData::AddActionUpdataDrawings(Listener listener) {
    return drawingsListeners_.add(std::move(listener));
}

void PropsData::RemoveActionUpdataDrawings(int token) {
    drawingsListeners_.remove(token);
}

int PropsData::Listeners::add(Listener listener) {
    std::lock_guard lock(mutex_);
    entries_.emplace_back(nextToken_, std::move(listener));
    // Read and raised under the lock, so two threads cannot get the same token; the first is 1.
    return nextToken_++;
}

void PropsData::Listeners::remove(int token) {
    std::lock_guard lock(mutex_);
    std::erase_if(entries_, [token](const auto& entry) { return entry.first == token; });
}

// Called outside the lock, so a listener may add or remove listeners.
std::vector<PropsData::Listener> PropsData::Listeners::snapshot() const {
    std::lock_guard lock(mutex_);
    std::vector<Listener> listeners;
    listeners.reserve(entries_.size());
    for (const auto& [token, listener] : entries_) listeners.push_back(listener);
    return listeners;
}

}  // namespace game
