#pragma once

#include <string>

#include "engine/widget/ControlButton.h"
#include "engine/widget/EditBox.h"
#include "ui/WQLayer.h"

class WQButton;
class WQLabel;
class ZhujiaoTouxiangUI;

/// The profile block of the hero panel: portrait, name, gender, level, experience, power,
/// partner, heroes in the formation, charm and the feeling sign, which the player edits in
/// place. The sign is sent when the return key ends an edit that changed it.
class ZhujiaoInfoUI : public WQLayer, public engine::EditBoxDelegate {
public:
    static inline const std::string NEED_SEL_TOUXIANG_MODE = "ZhujiaoInfoUI.NEED_SEL_TOUXIANG_MODE";
    /// Longest feeling sign, in characters.
    static constexpr int kMaxSignLength = 80;

    static ZhujiaoInfoUI* create();
    ~ZhujiaoInfoUI() override;
    void wqviewinit() override;
    /// Fills the values from the player's state.
    void initshow();

    void setPartner(const std::string& name);
    void setPartnerLevel(int level);
    /// The portrait shows the profile anew.
    void refreshPortrait();

    void editBoxEditingDidBegin(engine::EditBox* /*box*/) override {}
    void editBoxEditingDidEnd(engine::EditBox* /*box*/) override {}
    void editBoxTextChanged(engine::EditBox* /*box*/, const std::string& /*text*/) override {}
    /// Sends the sign when it differs from the profile's.
    void editBoxReturn(engine::EditBox* box) override;
    /// The reply of "PO.CHANGE_FEELINGSIGN": [profile] applies it.
    void onSignChanged(engine::Object* reply);

    [[nodiscard]] engine::EditBox* getSignBox() const { return m_signBox; }
    [[nodiscard]] WQButton* getChangeButton() const { return m_changeButton; }
    [[nodiscard]] ZhujiaoTouxiangUI* getPortrait() const { return m_portrait; }
    [[nodiscard]] WQLabel* getNameLabel() const { return m_name; }
    [[nodiscard]] WQLabel* getGenderLabel() const { return m_gender; }
    [[nodiscard]] WQLabel* getLevelLabel() const { return m_level; }
    [[nodiscard]] WQLabel* getExpLabel() const { return m_exp; }
    [[nodiscard]] WQLabel* getPowerLabel() const { return m_power; }
    [[nodiscard]] WQLabel* getPartnerLabel() const { return m_partner; }
    [[nodiscard]] WQLabel* getPartnerLevelLabel() const { return m_partnerLevel; }
    [[nodiscard]] WQLabel* getHeroCountLabel() const { return m_heroCount; }
    [[nodiscard]] WQLabel* getCharmLabel() const { return m_charm; }

private:
    ZhujiaoInfoUI() = default;
    void sheetLoaded(engine::Object* object);
    void onChangePortrait(engine::Object* sender, engine::ControlEvents event);
    /// The value label `slot` (made at its place on first use) shows `value`.
    void setValue(WQLabel*& slot, const std::string& value, float x, float y, float width);
    /// The box shows the profile's sign.
    void showSign();

    engine::EditBox* m_signBox = nullptr;
    WQButton* m_changeButton = nullptr;
    WQLabel* m_name = nullptr;
    ZhujiaoTouxiangUI* m_portrait = nullptr;
    WQLabel* m_gender = nullptr;
    WQLabel* m_level = nullptr;
    WQLabel* m_exp = nullptr;
    WQLabel* m_power = nullptr;
    WQLabel* m_partner = nullptr;
    WQLabel* m_partnerLevel = nullptr;
    WQLabel* m_heroCount = nullptr;
    WQLabel* m_charm = nullptr;
};
