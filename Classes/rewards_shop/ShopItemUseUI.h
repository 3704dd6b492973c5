#pragma once

#include "ui/ScalePopUI.h"

class ResLabel;
class SysShopItemInfo;
class WQButton;
class WQCallbackContainer;
class WQLabel;

/// Uses one shop item of a resource type, or buys one and uses it at once when none is held.
/// Every ending (its close button, a refused or malformed reply, the use) calls the caller back
/// once with no object and posts "ShopItemUseUI.close" once; the panel hub removes it then.
class ShopItemUseUI : public ScalePopUI {
public:
    static constexpr const char* CLOSE = "ShopItemUseUI.close";
    static constexpr float kWidth = 580;
    static constexpr float kHeight = 450;

    /// The popup for `resourceType`; null (logged) when no shop item row gives that type.
    static ShopItemUseUI* create(int resourceType);
    ~ShopItemUseUI() override;
    void wqviewinit() override;
    void returnHandler() override;
    /// The caller's callback (target held weakly).
    void setcallback(engine::Object* target, engine::SelCallFuncO callback);

    void onUse(engine::Object* sender, engine::ControlEvents event);
    void onBuyItem(engine::Object* data);
    void onUseItem(engine::Object* data);

    [[nodiscard]] int getResourceType() const { return m_type; }
    [[nodiscard]] SysShopItemInfo* getRow() const { return m_row; }
    [[nodiscard]] WQButton* getActionButton() const { return m_action; }
    [[nodiscard]] const std::string& getActionFrame() const { return m_actionFrame; }
    [[nodiscard]] WQLabel* getHeldLabel() const { return m_held; }
    [[nodiscard]] ResLabel* getPriceLabel() const { return m_price; }
    [[nodiscard]] bool hasEnded() const { return m_ended; }

private:
    ShopItemUseUI() = default;
    void onSheet(engine::Object* path);
    void build();
    /// Calls back and posts the close, once.
    void finish();

    int m_type = 0;
    SysShopItemInfo* m_row = nullptr;  // retained
    WQCallbackContainer* m_callback = nullptr;
    WQLabel* m_held = nullptr;
    ResLabel* m_price = nullptr;
    WQLayer* m_icon = nullptr;
    WQButton* m_action = nullptr;
    std::string m_actionFrame;
    bool m_built = false;
    bool m_ended = false;
    bool m_waiting = false;
};
