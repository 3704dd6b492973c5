#pragma once

#include <string>

#include "cards/TrucePopup.h"

/// The truce popup of the synthesis panel's truce button: the truce item with its count and
/// price, buying and using it, and cancelling a running truce. Posts "MiJiTieBuShanUI_CLOSE"
/// (close), "MiJiTieBuShanUI_SHIYONG" once a use began a truce and "MiJiTieBuShanUI_CHEXIAO"
/// once a cancel ended it (the server's state says so).
class MiJiTieBuShanUI : public TrucePopup {
public:
    static inline const std::string CLOSE = "MiJiTieBuShanUI_CLOSE";
    static inline const std::string SHIYONG = "MiJiTieBuShanUI_SHIYONG";
    static inline const std::string CHEXIAO = "MiJiTieBuShanUI_CHEXIAO";
    static constexpr const char* CANCEL_BUTTON = "miji_truce_cancel";

    /// The popup for a running truce (`truceRunning`) or none. Autoreleased.
    static MiJiTieBuShanUI* create(bool truceRunning);
    void wqviewinit() override;

    [[nodiscard]] bool isForRunningTruce() const { return m_truceRunning; }
    [[nodiscard]] WQButton* getCancelButton() const { return m_cancelButton; }
    void chexiaoHandler(engine::Object* sender, engine::ControlEvents event);
    void chexiaoCallBack(engine::Object* data);

protected:
    WQLabel* makeCountLabel() override;
    [[nodiscard]] float buyButtonX() const override { return 70; }
    void placeCountdown(MiJiTieBuShanDaoJiShiUI* countdown) override;
    void onClose(engine::Object* sender, engine::ControlEvents event) override;
    void goumaiHandler(engine::Object* sender, engine::ControlEvents event) override;
    void confirmed(Pending pending, bool running) override;

private:
    MiJiTieBuShanUI() = default;

    WQButton* m_cancelButton = nullptr;
    bool m_truceRunning = false;
};
