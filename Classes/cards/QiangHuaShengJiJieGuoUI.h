#pragma once

#include <string>
#include <vector>

#include "ui/CommonInfoBus.h"
#include "ui/WQLayer.h"

class ImgCardUI;

/// The result popup of an upgrade: the card at full size and its four stats, old and new,
/// over the whole screen; any touch closes it.
class QiangHuaShengJiJieGuoUI : public WQLayer {
public:
    static constexpr int kTouchPriority = -30;

    /// The popup of the owned card `cardId` against the old values of `source` (read now).
    static QiangHuaShengJiJieGuoUI* create(int cardId, const CommonInfoBus* source);
    void wqviewinit() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    /// The value texts of the four rows ("old->new").
    [[nodiscard]] const std::vector<std::string>& rowValues() const { return m_rowValues; }

protected:
    QiangHuaShengJiJieGuoUI() = default;

    int m_cardId = 0;
    CommonInfoBus::Snapshot m_old;

private:
    ImgCardUI* m_cardView = nullptr;
    std::vector<std::string> m_rowValues;
};

/// The rebirth's result popup: the same popup.
class QiangHuaZhuanShengJieGuoUI : public QiangHuaShengJiJieGuoUI {
public:
    static QiangHuaZhuanShengJieGuoUI* create(int cardId, const CommonInfoBus* source);

private:
    QiangHuaZhuanShengJieGuoUI() = default;
};
