#pragma once

/// What an enhancement info panel remembers of its target before the change: the result
/// popup reads the old values through it. A plain interface, not an object of its own.
class CommonInfoBus {
public:
    struct Snapshot {
        int exp = 0;
        int level = 0;
        int attackLower = 0;
        int defenceLower = 0;
        int attackUpper = 0;
        int defenceUpper = 0;
    };
    [[nodiscard]] virtual const Snapshot& snapshot() const = 0;

protected:
    CommonInfoBus() = default;
    ~CommonInfoBus() = default;
    CommonInfoBus(const CommonInfoBus&) = default;
    CommonInfoBus& operator=(const CommonInfoBus&) = default;
};
