#pragma once
// Four counters of a client record (normal, rare, epic, legend), addressed by
// the index 1 to 4; any other index reads as T's default and changes nothing.

namespace game::ClientData {

class Property {
public:
    int normal = 0;
    int rare = 0;
    int epic = 0;
    int legend = 0;

    template <class T>
    T GetValue(int index) const {
        const int* counter = Counter(index);
        return counter ? static_cast<T>(*counter) : T{};
    }
    template <class T>
    void SetValue(int index, T value) {
        if (int* counter = Counter(index)) *counter = static_cast<int>(value);
    }
    // The new counter.
    template <class T>
    T UpdateValue(int index, T value) {
        int* counter = Counter(index);
        if (!counter) return T{};
        *counter += static_cast<int>(value);
        return static_cast<T>(*counter);
    }

private:
    int* Counter(int index) { return const_cast<int*>(static_cast<const Property&>(*this).Counter(index)); }
    const int* Counter(int index) const {
        switch (index) {
            case 1:
                return &normal;
            case 2:
                return &rare;
            case 3:
                return &epic;
            case 4:
                return &legend;
            default:
                return nullptr;
        }
    }
};

}  // namespace game::ClientData
