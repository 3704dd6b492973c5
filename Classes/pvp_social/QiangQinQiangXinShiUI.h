/*
 * Declares the two dialogs around seizing a couple's heart stones: one previews both partners'
 * shares and starts the attack, the other shows the settled value. Both report taps as events
 * named by the string constants, so an owner listens for them instead of passing callbacks. Shares
 * and widget pointers are filled by wqviewinit and are zero or null until then.
 */
#pragma once

#include <string>

#include "data/RetainPtr.h"
#include "engine/widget/ControlButton.h"
#include "ui/PopUI.h"
#include "ui/ScalePopUI.h"

class UserXiaLvListDataInfo;
class WQButton;
class WQLabel;

/// Before a heart-seizing: what each partner of the couple stands for.
class QiangQinQiangXinShiJieGuoYuLanUI : public PopUI {
public:
    static inline const std::string JINGONG = "QiangQinQiangXinShiJieGuoYuLanUI_jingong";
    static inline const std::string CLOSE = "QiangQinQiangXinShiJieGuoYuLanUI_close";
    // Reports that the energy shortage popup has closed; it stands for neither an attack nor a
    // close.
    static inline const std::string REFRESH_NEILI = "QiangQinQiangXinShiJieGuoYuLanUI_REFRESH_NEILI";

    static QiangQinQiangXinShiJieGuoYuLanUI* create(UserXiaLvListDataInfo* couple);
    ~QiangQinQiangXinShiJieGuoYuLanUI() override;
    void wqviewinit() override;
    void onExit() override;
    void returnHandler() override;
    void onButton(engine::Object* sender, engine::ControlEvents event);
    // Public because it is handed to lackOfEnergy as an engine callback; the argument is ignored.
    void onEnergyPopupClosed(engine::Object* data);

    [[nodiscard]] UserXiaLvListDataInfo* getCouple() const { return m_couple.get(); }
    [[nodiscard]] int getHusbandShare() const { return m_husbandShare; }
    [[nodiscard]] int getWifeShare() const { return m_wifeShare; }
    [[nodiscard]] WQButton* getAttackButton() const { return m_attack; }

private:
    QiangQinQiangXinShiJieGuoYuLanUI() = default;
    // Holds an empty record when create was given null, so the methods use it unchecked.
    RetainPtr<UserXiaLvListDataInfo> m_couple;
    int m_husbandShare = 0;
    int m_wifeShare = 0;
    WQButton* m_attack = nullptr;
    WQButton* m_close = nullptr;
};

/// After a heart-seizing: the stones the server settled.
class QiangQinQiangXinShiJieGuoUI : public ScalePopUI {
public:
    static inline const std::string QUEDING = "QiangQinQiangXinShiJieGuoUI_QUEDING";
    // Carries the string "true" when it comes from the report button, and an empty array when it
    // comes from returnHandler.
    static inline const std::string CLOSE = "QiangQinQiangXinShiJieGuoUI_close";

    static QiangQinQiangXinShiJieGuoUI* create(int value);
    void wqviewinit() override;
    void onExit() override;
    void returnHandler() override;
    void onButton(engine::Object* sender, engine::ControlEvents event);
    [[nodiscard]] int getValue() const { return m_value; }
    [[nodiscard]] WQLabel* getValueLabel() const { return m_valueLabel; }
    [[nodiscard]] WQButton* getOkButton() const { return m_ok; }
    [[nodiscard]] WQButton* getReportButton() const { return m_report; }

private:
    QiangQinQiangXinShiJieGuoUI() = default;
    int m_value = 0;
    WQButton* m_ok = nullptr;
    WQButton* m_report = nullptr;
    WQLabel* m_valueLabel = nullptr;
};
