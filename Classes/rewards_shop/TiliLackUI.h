#pragma once

#include <string>

#include "ui/PopUI.h"

class PillRecoveryData;
class ResLabel;
class SysShopItemInfo;
class WQButton;
class WQCallbackContainer;
class WQLabel;

/// The player lacks stamina (kind 3) or inner energy (kind 4): the recovery countdowns, and a
/// pill used, or bought and used in one request when none is held. Every ending (its close
/// button, a refused or malformed reply, the use) calls the caller back once with no object
/// and posts "TiliLackUI.close" once; the dialog hub removes it then.
class TiliLackUI : public PopUI {
public:
    static constexpr const char* CLOSE = "TiliLackUI.close";
    static constexpr int kStamina = 3;
    static constexpr int kInnerEnergy = 4;

    /// The popup of kind 3 or 4; null (logged) for another kind or when its pill has no shop
    /// item row.
    static TiliLackUI* create(int kind);
    ~TiliLackUI() override;
    void onEnter() override;
    void onExit() override;
    void wqviewinit() override;
    void returnHandler() override;
    void setcallback(engine::Object* target, engine::SelCallFuncO callback);

    void onUse(engine::Object* sender, engine::ControlEvents event);
    void onBuyUseTilidan(engine::Object* data);
    void onUseTilidan(engine::Object* data);
    /// Rewrites both countdowns.
    void tick(float dt);

    [[nodiscard]] int getKind() const { return m_kind; }
    [[nodiscard]] WQLabel* getNextLabel() const { return m_next; }
    [[nodiscard]] WQLabel* getFullLabel() const { return m_full; }
    [[nodiscard]] WQLabel* getPillsLabel() const { return m_pills; }
    [[nodiscard]] WQButton* getActionButton() const { return m_action; }
    [[nodiscard]] const std::string& getActionFrame() const { return m_actionFrame; }
    [[nodiscard]] bool hasEnded() const { return m_ended; }

private:
    TiliLackUI() = default;
    [[nodiscard]] PillRecoveryData* record() const;
    void finish();
    void useReply(engine::Object* data);
    void onSheet(engine::Object* /*path*/) {}

    int m_kind = kStamina;
    SysShopItemInfo* m_pill = nullptr;  // retained
    WQCallbackContainer* m_callback = nullptr;
    WQLabel* m_next = nullptr;
    WQLabel* m_full = nullptr;
    WQLabel* m_pills = nullptr;
    ResLabel* m_price = nullptr;
    WQButton* m_action = nullptr;
    std::string m_actionFrame;
    bool m_ended = false;
    bool m_waiting = false;
};
