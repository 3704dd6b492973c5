#pragma once

#include <string>

#include "pvp_social/DuelResultPopup.h"

/// The defeat popup of a duel or a snatch: the experience won and the coins lost, card
/// enhancement and the battle report.
class BiWuShiBaiUI : public DuelResultPopup {
public:
    static inline const std::string QIANGHUA = "BiWuShiBaiUI_QIANGHUA";
    static inline const std::string ZHANBAO = "BiWuShiBaiUI_ZHANBAO";
    static inline const std::string CLOSE = "BiWuShiBaiUI_close";

    /// `coins` is the (negative) amount lost.
    static BiWuShiBaiUI* create(int exp, int coins, const std::string& mode);

protected:
    [[nodiscard]] Look look() const override;

private:
    BiWuShiBaiUI() = default;
};
