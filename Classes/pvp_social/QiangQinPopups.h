/*
 * Declares four dialogs: a contest preview, a contest result, an item count with a buy-or-use
 * button, and a gender choice. The constructors are private, so callers get a popup from its
 * static create. The string constants carry their class name as a prefix, which keeps equal
 * endings such as _close distinct between dialogs. Buttons and labels are plain pointers that
 * start null, while the participant record is held through RetainPtr.
 */
#pragma once

#include <array>
#include <string>

#include "data/RetainPtr.h"
#include "engine/widget/ControlButton.h"
#include "ui/PopUI.h"
#include "ui/ScalePopUI.h"

namespace engine {
class Array;
}
class UserCanYuQiangQinZheInfo;
class WQButton;
class WQLabel;

/// Before a contest: the two names and what is at stake.
class QiangQinZhengDuoYuLanUI : public PopUI {
public:
    static inline const std::string JINGONG = "QiangQinZhengDuoYuLanUI_jingong";
    static inline const std::string CLOSE = "QiangQinZhengDuoYuLanUI_close";

    static QiangQinZhengDuoYuLanUI* create(UserCanYuQiangQinZheInfo* participant);
    // Defined out of line because the participant type is only forward-declared here; an inline
    // destructor would make each including file compile the release of an incomplete type.
    ~QiangQinZhengDuoYuLanUI() override;
    void wqviewinit() override;
    void onExit() override;
    void returnHandler() override;
    void onButton(engine::Object* sender, engine::ControlEvents event);
    // A borrowed pointer: the reference stays with m_participant, so a caller that keeps the
    // record longer than the popup needs its own.
    [[nodiscard]] UserCanYuQiangQinZheInfo* getParticipant() const { return m_participant.get(); }
    [[nodiscard]] WQButton* getAttackButton() const { return m_attack; }

private:
    QiangQinZhengDuoYuLanUI() = default;
    RetainPtr<UserCanYuQiangQinZheInfo> m_participant;
    WQButton* m_attack = nullptr;
    WQButton* m_close = nullptr;
};

/// After a contest: the value the server settled.
class QiangQinZhanDouJieGuoUI : public ScalePopUI {
public:
    static inline const std::string QUEDING = "QiangQinZhanDouJieGuoUI_QUEDING";
    static inline const std::string CLOSE = "QiangQinZhanDouJieGuoUI_close";

    static QiangQinZhanDouJieGuoUI* create(int value);
    void wqviewinit() override;
    void onExit() override;
    void returnHandler() override;
    void onButton(engine::Object* sender, engine::ControlEvents event);
    [[nodiscard]] int getValue() const { return m_value; }
    [[nodiscard]] WQLabel* getValueLabel() const { return m_valueLabel; }

private:
    QiangQinZhanDouJieGuoUI() = default;
    int m_value = 0;
    WQButton* m_ok = nullptr;
    WQButton* m_report = nullptr;
    WQLabel* m_valueLabel = nullptr;
};

/// The courtship notice items: how many the player owns, buy one (50 ingots) or use one.
class QiangQinZhaoQinBangUI : public PopUI {
public:
    static inline const std::string SHIYONG = "QiangQinZhaoQinBangUI_SHIYONG";
    static inline const std::string CLOSE = "QiangQinZhaoQinBangUI_close";

    static QiangQinZhaoQinBangUI* create(int type, bool fullMask);
    void wqviewinit() override;
    void onExit() override;
    void returnHandler() override;
    void onAction(engine::Object* sender, engine::ControlEvents event);
    void onClose(engine::Object* sender, engine::ControlEvents event);
    void onCount(engine::Object* data);
    void onBought(engine::Object* data);
    /// Shows the count pair [int, count] (null: none) and the matching button.
    void showCount(engine::Object* pair);

    [[nodiscard]] WQButton* getActionButton() const { return m_action; }
    [[nodiscard]] const std::string& getRole() const { return m_role; }
    [[nodiscard]] WQLabel* getCountLabel() const { return m_count; }

private:
    QiangQinZhaoQinBangUI() = default;
    void dropAction();

    WQLabel* m_count = nullptr;
    // One pointer stands for both the buy and the use button, so it refers to whichever matches
    // the count shown last.
    WQButton* m_action = nullptr;
    WQButton* m_close = nullptr;
    std::string m_role;
};

/// The gender a new notice asks for: male 1, female 0, any 2 (chosen at opening).
class QiangQinXuanZeZhaoQinXingBieUI : public PopUI {
public:
    static inline const std::string XUANZEQUEDING = "QiangQinXuanZeZhaoQinXingBieUI_XUANZEQUEDING";
    static inline const std::string CLOSE = "QiangQinXuanZeZhaoQinXingBieUI_close";

    static QiangQinXuanZeZhaoQinXingBieUI* create(int type, bool fullMask);
    void wqviewinit() override;
    void onExit() override;
    void returnHandler() override;
    void onRadio(engine::Object* sender, engine::ControlEvents event);
    void onOk(engine::Object* sender, engine::ControlEvents event);
    /// Chooses by value (1, 0 or 2), as a tap on its button.
    void choose(int value);

    [[nodiscard]] int getValue() const { return m_value; }
    // Takes the gender value, not the slot in m_radios; the two differ for male and female.
    [[nodiscard]] WQButton* getRadio(int value) const;

private:
    QiangQinXuanZeZhaoQinXingBieUI() = default;

    // Starts at 2, the value for any gender, so the field holds a valid choice before a button is
    // tapped.
    int m_value = 2;
    // The slot is not the value: male has value 1 but sits in slot 0, female has value 0 but sits
    // in slot 1, and only 2 is the same in both.
    std::array<WQButton*, 3> m_radios{};  // male, female, any
    WQButton* m_ok = nullptr;
};
