#pragma once

#include <array>

/// Sharing constants.
class FenxiangDef {
public:
    static constexpr int IS_FENXIANG = 1;
    static constexpr int NOT_FENXIANG = 0;
    static constexpr int IS_SEND = 1;
    static constexpr int NOT_SEND = 0;
    /// Ingots of the sharing reward, one per sharing entry.
    static constexpr std::array<int, 7> YUANBAO_LINGQU{30, 35, 40, 50, 50, 60, 70};
};
