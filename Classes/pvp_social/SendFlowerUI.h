#pragma once

#include <array>
#include <string>

#include "data/RetainPtr.h"
#include "engine/widget/ControlButton.h"
#include "ui/FullScreenUI.h"
#include "ui/ScalePopUI.h"

namespace engine {
class Array;
}
class SysShopItemInfo;
class UserBaseData;
class WQButton;
class WQLabel;

/// One kind of flower on the send-flowers screen: its stock, price, the send and buy buttons.
class FlowerRow : public WQLayer {
public:
    static constexpr float kWidth = 620;
    static constexpr float kHeight = 200;
    /// `screen` receives the row's posts (they go out with it as sender).
    static FlowerRow* create(SysShopItemInfo* item, int type, engine::Object* screen);
    ~FlowerRow() override;
    void wqviewinit() override;
    void refresh();
    void onSend(engine::Object* sender, engine::ControlEvents event);
    void onBuy(engine::Object* sender, engine::ControlEvents event);
    [[nodiscard]] int getType() const { return m_type; }
    [[nodiscard]] SysShopItemInfo* getItem() const { return m_item.get(); }
    [[nodiscard]] WQLabel* getStock() const { return m_stock; }

private:
    FlowerRow() = default;
    RetainPtr<SysShopItemInfo> m_item;
    int m_type = 0;
    engine::Object* m_screen = nullptr;
    WQLabel* m_stock = nullptr;
};

/// The send-flowers screen for another player: three kinds of flowers, each sent one at a
/// time, bought when the stock is empty.
class SendFlowerUI : public FullScreenUI {
public:
    static constexpr int kFirstType = 19;
    static constexpr int kTypes = 3;
    static SendFlowerUI* create();
    ~SendFlowerUI() override;

    void initUI(int userId, engine::Object* target, engine::SelCallFuncO callback, engine::Object* callbackObject);
    void sendFlowerFunc(engine::Array* data);
    void sendFlowerCallBack(engine::Object* data);
    void buyItemBtnClickedHandler(engine::Object* event);
    /// False (and the exchange or charge box opened) when the player has less than `amount`.
    bool checkResEnough(int priceType, int amount);
    void onCloseWarning(engine::Object* answer);
    void onChargeCloseWarning(engine::Object* object);
    void onConfirmBuyItemHandler(engine::Object* answer);
    void onBuyShopItem(engine::Object* data);
    void refreshSlotView();
    /// Shows the back panel again and leaves the dialog hub.
    void onBackBarClicked(engine::Object* object) override;
    /// Posts "buyItemBtnClicked" [row] as this screen, so only this screen acts on it.
    void postBuy(SysShopItemInfo* row);

    [[nodiscard]] int getUserId() const { return m_userId; }
    [[nodiscard]] FlowerRow* getRow(int i) const;
    [[nodiscard]] SysShopItemInfo* itemOfType(int type) const;

private:
    SendFlowerUI() = default;

    int m_userId = 0;
    engine::WeakRef<engine::Object> m_target;
    engine::SelCallFuncO m_callback = nullptr;
    RetainPtr<engine::Object> m_callbackObject;
    std::array<FlowerRow*, kTypes> m_rows{};
};

/// Confirms removing a friend: sends him a notice first, then ends the friendship.
class DelFriendUI : public ScalePopUI {
public:
    static DelFriendUI* create();
    ~DelFriendUI() override;
    void initData(UserBaseData* friendData, engine::Array* extraPair, engine::Object* target,
                  engine::SelCallFuncO callback, engine::Object* callbackObject);
    void btnOkClickHandler(engine::Object* sender, engine::ControlEvents event);
    void msgSendCallBack(engine::Object* data);
    void delFriendCallBack(engine::Object* data);
    void btnCloseFunc(engine::Object* sender, engine::ControlEvents event);
    void returnHandler() override;

    [[nodiscard]] UserBaseData* getFriend() const { return m_friend.get(); }
    [[nodiscard]] WQButton* getOkButton() const { return m_ok; }
    [[nodiscard]] WQButton* getCancelButton() const { return m_cancel; }

private:
    DelFriendUI() = default;
    RetainPtr<UserBaseData> m_friend;
    RetainPtr<engine::Array> m_pair;
    engine::WeakRef<engine::Object> m_target;
    engine::SelCallFuncO m_callback = nullptr;
    RetainPtr<engine::Object> m_callbackObject;
    WQButton* m_ok = nullptr;
    WQButton* m_cancel = nullptr;
    WQLabel* m_text = nullptr;
};
