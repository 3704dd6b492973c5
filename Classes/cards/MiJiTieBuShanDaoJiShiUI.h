#pragma once

#include <string>

#include "cards/ManualCountdown.h"

/// The truce countdown of the truce popups: the time left in a 100 x 40 label. Posts
/// "MiJiTieBuShanDaoJiShiUI_SHIJIANDAO" (empty array) when the time is up, at once when none
/// is left (it then reads "0:0").
class MiJiTieBuShanDaoJiShiUI : public ManualCountdown {
public:
    static inline const std::string SHIJIANDAO = "MiJiTieBuShanDaoJiShiUI_SHIJIANDAO";

    static MiJiTieBuShanDaoJiShiUI* create(int start, int now);

protected:
    MiJiTieBuShanDaoJiShiUI() = default;
    WQLabel* makeLabel() override;
    void expiredAtStart() override;
    void timeUp() override;
};

/// The synthesis countdown of the start popup: counts and reads like the truce countdown, but
/// its end is no truce's end, so it posts nothing.
class MiJiHeChengDaoJiShiUI : public MiJiTieBuShanDaoJiShiUI {
public:
    static MiJiHeChengDaoJiShiUI* create(int start, int now);

protected:
    void expiredAtStart() override;
    void timeUp() override {}

private:
    MiJiHeChengDaoJiShiUI() = default;
};
