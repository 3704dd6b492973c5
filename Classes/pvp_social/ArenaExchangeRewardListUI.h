#pragma once

#include "data/RetainPtr.h"
#include "engine/base/Array.h"
#include "engine/widget/ControlButton.h"
#include "ui/FullScreenUI.h"
#include "ui/ScrollItemLarge.h"

class List;
class SysArenaExchangeRewardInfo;
class WQButton;
class WQLabel;

/// One offer of the prestige exchange: its icon, name, price and description, and the button
/// that asks how many to take. A count the bag cannot hold (card offers) is refused here.
class ArenaExchangeRewardItem : public ScrollItemLarge {
public:
    static constexpr const char* EXCHANGE = "ArenaExchangeRewardItem.EXCHANGE";
    static constexpr int WIDTH = 630;
    static constexpr int HEIGHT = 170;
    /// The kind of an offer whose reward is a card.
    static constexpr int CARD_TYPE = 30;

    static ArenaExchangeRewardItem* create();
    void setrewardInfo(SysArenaExchangeRewardInfo* row);
    [[nodiscard]] SysArenaExchangeRewardInfo* getrewardInfo() const { return m_row; }

    void onButton(engine::Object* sender, engine::ControlEvents event);
    /// The purchase box's answer: [choice, user data, count].
    void onCount(engine::Object* answer);
    void onIconSheet(engine::Object* path);

    /// False (the floating text of code 40 shown) when a card offer of `count` would not fit.
    static bool bagTakes(const SysArenaExchangeRewardInfo* row, int count);

    [[nodiscard]] WQButton* getButton() const { return m_button; }

private:
    ArenaExchangeRewardItem() = default;
    SysArenaExchangeRewardInfo* m_row = nullptr;  // configuration rows live for the whole run
    WQButton* m_button = nullptr;
};

/// The prestige exchange screen: the prestige held and one row per offer of the table. It
/// sends "ARENA.EXCHANGE_REWARD" for the count a row settled on and applies what the server
/// gives.
class ArenaExchangeRewardListUI : public FullScreenUI {
public:
    static constexpr int kTimeout = 20;

    static ArenaExchangeRewardListUI* create();
    ~ArenaExchangeRewardListUI() override;
    void wqviewinit() override;
    void initshow();
    void refreshPopularity();

    void onExchange(engine::Object* event);
    void onExchanged(engine::Object* data);

    [[nodiscard]] WQLabel* getPrestigeLine() const { return m_prestige; }
    [[nodiscard]] engine::Array* getRows() const { return m_rows.get(); }
    [[nodiscard]] List* getList() const { return m_list; }

private:
    ArenaExchangeRewardListUI() = default;

    WQLabel* m_prestige = nullptr;
    RetainPtr<engine::Array> m_rows;
    RetainPtr<WQLayer> m_content;
    List* m_list = nullptr;
};
