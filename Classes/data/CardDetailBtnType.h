/*
 * Supplies the string keys that tell the buttons of the card detail screens apart; they are
 * matched by exact text.
 */
#pragma once

#include <string>

/// Button names of the card detail screens.
class CardDetailBtnType {
public:
    inline static const std::string SHENGJI = "shengji";
    inline static const std::string SHANGZHEN = "shangzhen";
    inline static const std::string ZHUANSHENG = "zhuansheng";
    inline static const std::string GENGHUAN = "genghuan";
    inline static const std::string QUEDING = "queding";
    // A separate key from CLOSE, so a handler for one doesn't answer the other.
    inline static const std::string GUANBI = "guanbi";
    inline static const std::string DUOJING = "duojing";
    // The value ends in "zhen" although the constant ends in ZHENG.
    inline static const std::string GENGHUANSHANGZHENG = "genghuanshangzhen";
    inline static const std::string CLOSE = "close";
    inline static const std::string XIEXIA = "xiexia";
    inline static const std::string ZAICIGOUMAI = "zaicigoumai";
};
