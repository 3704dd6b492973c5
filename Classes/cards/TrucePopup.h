#pragma once

#include <string>

#include "engine/widget/ControlButton.h"
#include "ui/PopUI.h"

class MiJiTieBuShanDaoJiShiUI;
class WQButton;
class WQLabel;

/// What the two truce-item popups share: the item's count, the buy/use button, the truce
/// countdown, and the exchanges with the server. Every state comes from "CO.GET_TIEBUSHAN"
/// [items, truce running, server time, truce start], asked when the popup opens and again
/// after a use or a cancel, so the button, the count and the player's item counter always
/// follow the server, and a use or cancel the server refused changes nothing.
class TrucePopup : public PopUI {
public:
    static constexpr const char* BUY_BUTTON = "miji_truce_buy";
    static constexpr const char* CLOSE_BUTTON = "miji_truce_close";

    ~TrucePopup() override;

    /// The button's state text: that of "tqd_546" (buy) or "tqd_353" (use); "" before the
    /// first state.
    [[nodiscard]] const std::string& getButtonState() const { return m_buttonState; }
    [[nodiscard]] WQButton* getBuyButton() const { return m_buyButton; }
    [[nodiscard]] WQButton* getCloseButtonOfPopup() const { return m_closeButton; }
    [[nodiscard]] WQLabel* getCountLabel() const { return m_countLabel; }
    [[nodiscard]] MiJiTieBuShanDaoJiShiUI* getCountdown() const { return m_countdown; }
    [[nodiscard]] int getItems() const { return m_items; }

    void getTieBuShanCallBack(engine::Object* data);
    void goumaiCallBack(engine::Object* data);
    void shiyongCallBack(engine::Object* data);
    /// A truce countdown ended: it is removed.
    void onTruceOver(engine::Object* event);

protected:
    /// What a state asked after the popup's own request should confirm.
    enum class Pending { None, Use, Cancel };

    TrucePopup() = default;
    /// Observes the truce countdown's end and asks the state.
    void startObserving();
    void askState();
    /// Buys when the player has the coins, else floats "tqd_548".
    void buy();
    void use();
    void setPending(Pending pending) { m_pending = pending; }
    [[nodiscard]] bool truceShown() const;
    /// Builds the close button at as3 x on the bottom row, calling `onClose`.
    void addCloseButton(float x);
    /// The truce item's picture at the plate's icon size with its top at `top`, and the count
    /// badge on its corner; `panelLeft` is the popup panel's as3 x.
    void addItemPicture(float panelLeft, float top);

    /// The count label, made on the first state by the popups that make it then.
    virtual WQLabel* makeCountLabel() = 0;
    [[nodiscard]] virtual float buyButtonX() const = 0;
    virtual void placeCountdown(MiJiTieBuShanDaoJiShiUI* countdown) = 0;
    virtual void onClose(engine::Object* sender, engine::ControlEvents event) = 0;
    virtual void goumaiHandler(engine::Object* sender, engine::ControlEvents event) = 0;
    /// A state asked after a use or a cancel arrived; `running` as the server says.
    virtual void confirmed(Pending pending, bool running) = 0;

    WQButton* m_closeButton = nullptr;
    WQLabel* m_countLabel = nullptr;
    WQLabel* m_nameLabel = nullptr;

private:
    void setButton(bool buy);
    void showCountdown(int start, int now);
    void removeCountdown();

    WQButton* m_buyButton = nullptr;
    std::string m_buttonState;
    MiJiTieBuShanDaoJiShiUI* m_countdown = nullptr;
    int m_items = 0;
    Pending m_pending = Pending::None;
};
