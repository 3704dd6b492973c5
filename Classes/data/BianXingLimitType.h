#pragma once

/// States of a player's partner relationship.
class BianXingLimitType {
public:
    static constexpr int KE_YI_BIAN_XING = 0;
    static constexpr int YI_HUN = 1;
    static constexpr int ZHAO_QIN_ZHONG = 2;
    static constexpr int QIANG_QIN_ZHONG = 3;
    static constexpr int WA_QIANG_JIAO_ZHONG = 4;
};
