#pragma once

#include <string>

#include "data/RetainPtr.h"
#include "engine/widget/ControlButton.h"
#include "ui/PopUI.h"

class SysHunJieLevelInfo;
class UserXiaLvListDataInfo;
class WQButton;
class WQLabel;

/// What forging the couple's ring to its next stage needs: a partner level, heart stones and
/// coins, as met when the popup opened; the forge button asks the hub when all three are.
class QiangQinDaZaoUI : public PopUI {
public:
    static inline const std::string SHENGJI = "QiangQinDaZaoUI_SHENGJI";
    static inline const std::string CLOSE = "QiangQinDaZaoUI_close";

    static QiangQinDaZaoUI* create(UserXiaLvListDataInfo* couple);
    ~QiangQinDaZaoUI() override;
    void wqviewinit() override;
    void onExit() override;
    void returnHandler() override;
    void onForge(engine::Object* sender, engine::ControlEvents event);

    [[nodiscard]] SysHunJieLevelInfo* getRingRow() const { return m_ring.get(); }
    [[nodiscard]] WQButton* getForgeButton() const { return m_forge; }
    [[nodiscard]] bool isLevelShort() const { return m_levelShort; }
    [[nodiscard]] bool isStonesShort() const { return m_stonesShort; }
    [[nodiscard]] bool isCoinsShort() const { return m_coinsShort; }

private:
    QiangQinDaZaoUI() = default;

    RetainPtr<UserXiaLvListDataInfo> m_couple;
    RetainPtr<SysHunJieLevelInfo> m_ring;
    WQButton* m_forge = nullptr;
    bool m_levelShort = false;
    bool m_stonesShort = false;
    bool m_coinsShort = false;
};
