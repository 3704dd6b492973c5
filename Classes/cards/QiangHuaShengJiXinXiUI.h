#pragma once

#include "cards/QiangHuaXinXiPanel.h"

class UserCardInfo;

namespace engine {
class Array;
}

/// The upgrade tab's info panel: a prompt, the target's experience, or the preview of what
/// the chosen materials give (experience range, level, cost); after a success the gains.
class QiangHuaShengJiXinXiUI : public QiangHuaXinXiPanel {
public:
    static constexpr const char* XI_SHOU = "xi_shou_ka_pai_ti_shi";
    static constexpr const char* SHENG_JI = "sheng_ji_ka_pai_ti_shi";

    static QiangHuaShengJiXinXiUI* create();
    /// The materials (not retained: the panel's list).
    void setcailiaoList(engine::Array* list) { m_materials = list; }
    /// Shows one of the three states; an unknown name shows the choosing prompt.
    void changeState(const std::string& state);
    /// The result lines of `card`'s new values against the snapshot.
    void upgrade(const UserCardInfo* card);

private:
    QiangHuaShengJiXinXiUI() : QiangHuaXinXiPanel("label_shengjixinxi.png") {}
    void experienceLine(const UserCardInfo* card);

    engine::Array* m_materials = nullptr;
};
