#pragma once

/// Attack-effect kinds of heroes (their profession, "zhiye").
class EffDefine {
public:
    static constexpr int SOLDIER = 0;  // close combat
    static constexpr int MAGIC = 1;    // spells
    static constexpr int BOWMAN = 2;   // ranged
};
