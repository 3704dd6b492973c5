#pragma once

#include "cards/QiangHuaXinXiPanel.h"

class UserCardInfo;

/// The rebirth tab's info panel: a prompt, or the preview of the next stage (level limit,
/// stats, coins owned and the cost); after a success the stat rises.
class QiangHuaZhuanShengXinXiUI : public QiangHuaXinXiPanel {
public:
    static constexpr const char* ZHUAN_SHENG = "zhuan_sheng_ka_pai_ti_shi";

    static QiangHuaZhuanShengXinXiUI* create();
    void changeState(const std::string& state);
    void upgrade(const UserCardInfo* card);
    /// The level-limit text of the preview ("20->30"), "" in other states.
    [[nodiscard]] const std::string& getLimitText() const { return m_limitText; }

private:
    QiangHuaZhuanShengXinXiUI() : QiangHuaXinXiPanel("label_zhuanshengxinxi.png") {}

    std::string m_limitText;
};
