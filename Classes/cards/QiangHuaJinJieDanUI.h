#pragma once

#include "ui/WQLayer.h"

class QiangHuaZhuanShengXiShouCardUI;
class UserCardInfo;
class WQLabel;

/// The rebirth tab's pill slot: the pills owned against the pills that stand in for the
/// copies the copy slot lacks.
class QiangHuaJinJieDanUI : public WQLayer {
public:
    static QiangHuaJinJieDanUI* create(QiangHuaZhuanShengXiShouCardUI* copies);
    ~QiangHuaJinJieDanUI() override;
    void wqviewinit() override;

    [[nodiscard]] int getOwned() const { return m_owned; }
    [[nodiscard]] int getNeeded() const { return m_needed; }
    [[nodiscard]] int getPillType() const { return m_pillType; }
    [[nodiscard]] WQLabel* getCountLabel() const { return m_countLabel; }

private:
    QiangHuaJinJieDanUI() = default;

    int m_owned = 0;
    int m_needed = 0;
    int m_pillType = 0;
    int m_notHero = 0;
    WQLabel* m_nameLabel = nullptr;
    WQLabel* m_countLabel = nullptr;
    UserCardInfo* m_target = nullptr;
    QiangHuaZhuanShengXiShouCardUI* m_copies = nullptr;
};
