#pragma once

#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/widget/ControlButton.h"
#include "ui/WQLayer.h"

namespace engine {
class Armature;
class Array;
enum class MovementEventType;
}  // namespace engine
class MiJiDaoJiShiBtnUI;
class MiJiSuiPianUI;
class MiJiTopBarCardSlotUI;
class MiJiYongYouUI;
class SysBookInfo;
class WQButton;
class WQCallbackContainer;
class WQLabel;
class WQScale9Image;

/// The middle of the secret-manual screen: the chosen manual's fragments around its owned
/// copies, the synthesis button (every fragment held starts the one-hour synthesis), the
/// countdown while it runs, the collect button once it is over, the one-click button that
/// finishes a running synthesis for ingots, the synthesis animation and the truce button.
///
/// The one-click button is enabled only while a synthesis runs. A collect or one-click reply
/// changes the player's cards and fragments only when it carries a card packet and a fragment
/// list; otherwise it floats its failure and changes nothing.
class MiJiHeChengUI : public WQLayer {
public:
    static inline const std::string CLICK_HECHENG = "MiJiHeChengUI_CLICK_HECHENG";
    static inline const std::string CLICK_MIANZHAN = "MiJiHeChengUI_CLICK_MIANZHAN";
    static inline const std::string CLICK_MIANZHANZHONG = "MiJiHeChengUI_CLICK_MIANZHANZHONG";
    static inline const std::string SHOW_TIEBUSHAN_UI = "MiJiHeChengUI_SHOW_TIEBUSHAN_UI";
    static inline const std::string REFRESH = "MiJiHeChengUI_REFRESH";
    static inline const std::string INIT_OK = "MiJiUI.initOKEvent";
    static constexpr const char* ARMATURE = "bingshuhecheng";
    static constexpr const char* MOVEMENT = "donghua";
    static constexpr const char* BONE = "shuji";
    /// Button names (the panel routes nothing by them; scripts find the buttons).
    static constexpr const char* HECHENG_BUTTON = "miji_hecheng";
    static constexpr const char* YIJIAN_BUTTON = "miji_yijian";
    static constexpr const char* SHOUBAO_BUTTON = "miji_shoubao";
    static constexpr const char* MIANZHAN_BUTTON = "miji_mianzhan";

    /// The panel: `truceRunning` chooses the truce button; the mask callbacks are the screen's
    /// (targets held weakly); `initialState` ([record or null, server time], retained) is the
    /// synthesis state of the screen's first reply, applied to the first manual shown.
    static MiJiHeChengUI* create(bool truceRunning, engine::Object* showTarget, engine::SelCallFuncO showSelector,
                                 engine::Object* hideTarget, engine::SelCallFuncO hideSelector,
                                 engine::Array* initialState);
    ~MiJiHeChengUI() override;
    void wqviewinit() override;

    /// Shows the manual of `slot` (retained) and its synthesis state.
    void showSuiPian(MiJiTopBarCardSlotUI* slot);
    /// After a manual was made: the cells read the fragments again and the owned count.
    void refresh();
    /// The fragment cell of part `index` gains `n`.
    void refreshOne(int index, int n);
    /// Shows the countdown of a synthesis started at `start`, the server's time being `now`.
    void showDaoJiShi(int start, int now);
    /// Applies a synthesis state [record or null, server time]; false (logged, nothing
    /// changed) for one without a server time or with a record that has no start time.
    bool applyState(engine::Object* data);
    /// Rebuilds the truce button for the state text (that of "tqd_551" or "tqd_552").
    void changeMianZhanState(const std::string& stateText);

    void hechengHandler(engine::Object* sender, engine::ControlEvents event);
    void shoubaoHandler(engine::Object* sender, engine::ControlEvents event);
    void yijianshoubaoHandler(engine::Object* sender, engine::ControlEvents event);
    void mianzhanHandler(engine::Object* sender, engine::ControlEvents event);
    void onYijianShoubaoQueren(engine::Object* data);
    void getHeChengDataCallbackFunc(engine::Object* data);
    void shoubaoCallBack(engine::Object* data);
    void onYijianShoubao(engine::Object* data);
    void daoJiShiOk(engine::Object* event);
    /// Ends the synthesis animation (mask lowered, tool bar on, owned cell shown).
    void hideEffect();

    [[nodiscard]] engine::Armature* getArmature() const { return m_armature; }
    [[nodiscard]] WQButton* getYijianButton() const { return m_yijianButton; }
    [[nodiscard]] WQButton* getHechengButton() const { return m_hechengButton; }
    [[nodiscard]] WQButton* getMianzhanButton() const { return m_mianzhanButton; }
    [[nodiscard]] const std::string& getMianzhanState() const { return m_mianzhanState; }
    [[nodiscard]] MiJiDaoJiShiBtnUI* getCountdown() const { return m_countdown; }
    [[nodiscard]] WQButton* getShoubaoButton() const { return m_shoubaoButton; }
    [[nodiscard]] WQLayer* getContainer() const { return m_container; }
    [[nodiscard]] const std::vector<MiJiSuiPianUI*>& getCells() const { return m_cells; }
    [[nodiscard]] MiJiTopBarCardSlotUI* getSlot() const { return m_slot; }
    [[nodiscard]] MiJiYongYouUI* getYongYou() const { return m_yongyou; }
    [[nodiscard]] WQLabel* getNameLabel() const { return m_nameLabel; }
    /// The as3 top-left corners of the fragment cells of a manual of `parts` parts.
    [[nodiscard]] static std::vector<engine::Point> cellPositions(int parts);

private:
    MiJiHeChengUI() = default;
    [[nodiscard]] SysBookInfo* book() const;
    void placeFragments(engine::Object* path);
    void placeOwned(engine::Object* path);
    void askState();
    void removeCountdown();
    void addShoubaoButton();
    void removeShoubaoButton();
    void setYijianEnabled(bool enabled);
    void showEffect();
    void onMovement(engine::Armature* armature, engine::MovementEventType type, const std::string& movement);
    [[nodiscard]] float synthesisX() const;

    engine::Armature* m_armature = nullptr;
    WQButton* m_yijianButton = nullptr;
    WQButton* m_hechengButton = nullptr;
    WQButton* m_mianzhanButton = nullptr;
    std::string m_mianzhanState;
    MiJiDaoJiShiBtnUI* m_countdown = nullptr;
    WQButton* m_shoubaoButton = nullptr;
    WQLayer* m_container = nullptr;
    MiJiTopBarCardSlotUI* m_slot = nullptr;
    WQScale9Image* m_namePlate = nullptr;
    WQLabel* m_nameLabel = nullptr;
    bool m_truceRunning = false;
    WQCallbackContainer* m_showMask = nullptr;
    WQCallbackContainer* m_hideMask = nullptr;
    MiJiYongYouUI* m_yongyou = nullptr;
    engine::Array* m_initialState = nullptr;
    std::vector<MiJiSuiPianUI*> m_cells;
};
