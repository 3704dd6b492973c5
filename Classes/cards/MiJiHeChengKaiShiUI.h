#pragma once

#include <string>

#include "cards/TrucePopup.h"

class MiJiHeChengDaoJiShiUI;

/// The popup a started synthesis opens: the synthesis countdown, and the truce item offered
/// at once (buy or use; using it while a truce runs floats "tqd_547"). Posts
/// "HeChengKaiShiUI_CLOSE" (close) and "HeChengKaiShiUI_SHIYONG" once a use began a truce.
class MiJiHeChengKaiShiUI : public TrucePopup {
public:
    static inline const std::string CLOSE = "HeChengKaiShiUI_CLOSE";
    static inline const std::string SHIYONG = "HeChengKaiShiUI_SHIYONG";

    /// The popup of a synthesis started at `start`, the server's time being `now` (0, 0: a
    /// full hour). Autoreleased.
    static MiJiHeChengKaiShiUI* create(int start = 0, int now = 0);
    void wqviewinit() override;

    [[nodiscard]] MiJiHeChengDaoJiShiUI* getSynthesisCountdown() const { return m_synthesisCountdown; }

protected:
    WQLabel* makeCountLabel() override;
    [[nodiscard]] float buyButtonX() const override;
    void placeCountdown(MiJiTieBuShanDaoJiShiUI* countdown) override;
    void onClose(engine::Object* sender, engine::ControlEvents event) override;
    void goumaiHandler(engine::Object* sender, engine::ControlEvents event) override;
    void confirmed(Pending pending, bool running) override;

private:
    MiJiHeChengKaiShiUI() = default;

    int m_start = 0;
    int m_now = 0;
    WQLabel* m_timeText = nullptr;  // "tqd_542", where the truce countdown goes
    MiJiHeChengDaoJiShiUI* m_synthesisCountdown = nullptr;
};
