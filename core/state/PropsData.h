#pragma once
// Consumables: star coins, genes, experience bottles, revive coins, crate keys
// and the drawings of the five gear slots. The change operations add their
// signed argument; nothing checks a counter against 0 (callers check first).

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace game {

class PropsData {
public:
    int StarCoin = 0;
    int Gene = 0;
    int ExpBottle = 0;
    int ChangeExpBottleValue = 0;  // size of the last ExpBottle change
    int ResurrectionCoin = 0;
    int AriesChestKey = 0;  // keys of the first (white) supply crate
    int BlackChestKey = 0;  // keys of the second (black) supply crate
    int NecklaceDrawings = 0;
    int GlovesDrawings = 0;
    int CuirassDrawings = 0;
    int BeltDrawings = 0;
    int ShoesDrawings = 0;
    int ChangeDrawingsValue = 0;

    void changeStarCoin(int value) { StarCoin += value; }
    void changeGene(int value) { Gene += value; }
    void changeResurrectionCoin(int value) { ResurrectionCoin += value; }
    void changeAriesChestKey(int value) { AriesChestKey += value; }
    void changeBlackChestKey(int value) { BlackChestKey += value; }
    void changeExpBottle(int value);
    // Adds to the drawings of a gear slot (2..6; others change nothing), then
    // raises ActionUpdataDrawings in every case.
    void changeDrawings(int equipType, int value);
    int GetDrawingsNumber(int equipType) const;

    // The drawings-changed event; add and remove may come from any thread.
    using Listener = std::function<void()>;
    int AddActionUpdataDrawings(Listener listener);
    void RemoveActionUpdataDrawings(int token);

private:
    // The drawings counter of a gear slot, or nullptr.
    template <class Self>
    static auto DrawingsOf(Self& self, int equipType) -> decltype(&self.NecklaceDrawings);

    // Listeners belong to one object: a copy starts with none, and an
    // assignment keeps the target's own; so the counters copy by value.
    class Listeners {
    public:
        Listeners() = default;
        Listeners(const Listeners&) {}
        Listeners& operator=(const Listeners&) { return *this; }

        int add(Listener listener);
        void remove(int token);
        std::vector<Listener> snapshot() const;

    private:
        mutable std::mutex mutex_;
        std::vector<std::pair<int, Listener>> entries_;
        int nextToken_ = 1;
    };
    Listeners drawingsListeners_;
};

}  // namespace game
