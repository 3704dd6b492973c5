#pragma once

#include <string>

#include "pvp_social/DuelResultPopup.h"

/// The victory popup of a duel or a snatch: the experience and coins won; in a duel "attack
/// again" and the battle report, in a snatch the battle report and close.
class BiWuShengLiUI : public DuelResultPopup {
public:
    static inline const std::string ZAICIJINGONG = "BiWuShengLiUI_ZAICIJINGONG";
    static inline const std::string ZHANBAO = "BiWuShengLiUI_ZHANBAO";
    static inline const std::string CLOSE = "BiWuShengLiUI_close";

    static BiWuShengLiUI* create(int exp, int coins, const std::string& mode);

protected:
    [[nodiscard]] Look look() const override;

private:
    BiWuShengLiUI() = default;
};
