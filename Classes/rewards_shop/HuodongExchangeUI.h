#pragma once

#include <string>

#include "data/RetainPtr.h"
#include "engine/widget/ControlButton.h"
#include "ui/WQLayer.h"

namespace engine {
class Array;
}
class ExchangeItemSlot;
class SysHuodongExchangeInfo;
class SysHuodongInfo;
class WQButton;
class WQLabel;

/// One exchange offer: the materials the player gives, the reward, the exchange button.
class HuodongExchangeItem : public WQLayer {
public:
    static constexpr float kMaterialY = 60;

    /// Autoreleased; the offer is retained.
    static HuodongExchangeItem* create(SysHuodongExchangeInfo* offer);
    ~HuodongExchangeItem() override;
    void wqviewinit() override;

    void onExchange(engine::Object* sender, engine::ControlEvents event);
    /// The confirmation's answer: [0 confirmed / 1 cancelled, ...].
    void onConfirm(engine::Object* answer);
    void onExchangeItem(engine::Object* data);

    [[nodiscard]] SysHuodongExchangeInfo* getOffer() const { return m_offer.get(); }
    [[nodiscard]] engine::Array* getMaterialCells() const { return m_cells.get(); }
    [[nodiscard]] engine::Array* getCardIds() const { return m_cardIds.get(); }
    [[nodiscard]] bool isAllEnough() const { return m_allEnough; }
    [[nodiscard]] WQButton* getButton() const { return m_button; }
    /// The confirmation text of the last exchange asked for.
    [[nodiscard]] const std::string& getConfirmText() const { return m_confirmText; }

private:
    HuodongExchangeItem() = default;

    RetainPtr<SysHuodongExchangeInfo> m_offer;
    RetainPtr<engine::Array> m_cells;
    RetainPtr<engine::Array> m_cardIds;
    WQButton* m_button = nullptr;
    bool m_allEnough = true;
    std::string m_confirmText;
};

/// The page of an exchange event (types 7, 10 and 11): title and content pictures, an optional
/// countdown and one row per offer ("HD.GET_EXCHANGEDATA").
class HuodongExchangeUI : public WQLayer {
public:
    static constexpr float kRowStep = 280;
    static constexpr float kRowsTop = 510;

    static HuodongExchangeUI* create(SysHuodongInfo* row);
    ~HuodongExchangeUI() override;
    void wqviewinit() override;
    void onExit() override;

    void onGetExchangeData(engine::Object* data);
    void onTick(float dt);
    void onRefresh(engine::Object* event);

    [[nodiscard]] int getRemaining() const { return m_remaining; }
    [[nodiscard]] WQLabel* getCountdown() const { return m_countdown; }
    [[nodiscard]] engine::Array* getOffers() const { return m_offers.get(); }
    [[nodiscard]] WQLayer* getRows() const { return m_rows; }
    [[nodiscard]] bool isTicking() const { return m_ticking; }

private:
    HuodongExchangeUI() = default;
    void buildRows();

    RetainPtr<SysHuodongInfo> m_row;
    RetainPtr<engine::Array> m_offers;
    WQLayer* m_rows = nullptr;
    WQLabel* m_countdown = nullptr;
    int m_remaining = 0;
    bool m_ticking = false;
};
