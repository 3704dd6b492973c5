#pragma once

#include <string>

#include "engine/widget/ControlButton.h"
#include "ui/WQLayer.h"

namespace engine {
class Array;
}
class WQButton;
class WQLabel;

/// The account block of the system panel: the account name, and for a guest account the bind
/// button (the bind form, then "PLT.BIND" on the account connection and "PO.CHANGE_USERNAME"
/// on the game connection), for a named account the switch-account button (a question, then
/// "userRelogin").
class GuanliUI : public WQLayer {
public:
    static GuanliUI* create();
    ~GuanliUI() override;
    void wqviewinit() override;

    void onBindButton(engine::Object* sender, engine::ControlEvents event);
    void onSwitchButton(engine::Object* sender, engine::ControlEvents event);
    /// The bind form's answer [ok, [name, password]].
    void bindCallback(engine::Object* result);
    void onPlatServerConnected(engine::Object* object);
    void onPlatServerConnectFail(engine::Object* object);
    void onPlatformBind(engine::Object* data);
    void onDataServerBind(engine::Object* data);
    /// The switch question's answer [0 OK / 1 cancel].
    void onQiehuanZhanghao(engine::Object* result);

    [[nodiscard]] WQLabel* getNameLabel() const { return m_nameLabel; }
    [[nodiscard]] WQButton* getBindButton() const { return m_bindButton; }
    [[nodiscard]] WQButton* getSwitchButton() const { return m_switchButton; }

private:
    GuanliUI() = default;
    void addBindButton();
    void addSwitchButton();
    void sendBind();
    void stopWaitingForConnection();
    void bindFailed(const std::string& textId);

    WQLabel* m_nameLabel = nullptr;
    WQButton* m_switchButton = nullptr;
    WQButton* m_bindButton = nullptr;
    engine::Array* m_bindData = nullptr;  // retained while a bind is under way
    bool m_waitingForConnection = false;
};
