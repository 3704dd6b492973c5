/*
 * Runs a full-screen dialog made of a bar layer and a panel layer, and keeps the state of the
 * actions started on it. Lists and popups post named notifications; the screen answers by opening
 * a popup, sending a request or starting a fight. The reply comes back later to one of the
 * handlers, which updates the player's data, the bars and the panels. Whatever must outlast such a
 * round trip, for example a target id or a pending flag, is held in a field. A panel may be gone
 * by the time its reply arrives, so handlers test the weak references before using them.
 */
#pragma once

#include <string>

#include "data/RetainPtr.h"
#include "engine/base/Object.h"
#include "engine/widget/ControlButton.h"
#include "ui/FullScreenUI.h"

namespace engine {
class Array;
}
class QiangQinCanYuZheListUI;
class QiangQinDaZaoUI;
class QiangQinQinMiTiShiUI;
class QiangQinQinMiUI;
class QiangQinXiaLvDengJiListUI;
class QiangQinXiuShuUI;
class QiangQinQiangXinShiJieGuoUI;
class QiangQinQiangXinShiJieGuoYuLanUI;
class QiangQinWaQiangJiaoCanYuZheListUI;
class QiangQinWaQiangJiaoJieGuoUI;
class QiangQinWaQiangJiaoJieGuoYuLanUI;
class QiangQinXiaLvListUI;
class QiangQinSouSuoKuangUI;
class QiangQinTagBtn;
class QiangQinTopBar;
class QiangQinXuanZeZhaoQinXingBieUI;
class QiangQinZhanDouJieGuoUI;
class QiangQinZhaoQinBangUI;
class QiangQinZhaoQinListUI;
class QiangQinZhengDuoYuLanUI;
class WQButton;

/// The courtship screen: the notice list, a notice's participants and the contests for its
/// publisher, publishing a notice; the couples and intimacy tabs show their bars. Every panel
/// lives in the panel layer and is referenced weakly: clearing that layer forgets them all.
class QiangQinUI : public FullScreenUI {
public:
    // The constructor is private, so code outside the class gets a screen through this factory.
    static QiangQinUI* create(bool openPublish, bool openDivorce);
    ~QiangQinUI() override;
    void wqviewinit() override;
    void setVisible(bool visible) override;

    // Tabs.
    void showZhaoQinTab();
    void showXiaLvTab();
    void showQinMiTab();
    // Publishing, joining and contests.
    void startPublish();
    void onPublishButton(engine::Object* sender, engine::ControlEvents event);
    void onBackButton(engine::Object* sender, engine::ControlEvents event);
    void onState(engine::Object* data);
    void onPublishProbe(engine::Object* data);
    void onPublished(engine::Object* data);
    void onPublishedOk(engine::Object* data);
    void onJoinConfirm(engine::Object* data);
    void onJoined(engine::Object* data);
    void onContestEnd(engine::Object* data);
    void onContestValue(engine::Object* data);
    /// The events of the tabs, rows and popups, by name.
    void onEvent(engine::Object* event);

    [[nodiscard]] QiangQinTagBtn* getTabs() const { return m_tabs; }
    [[nodiscard]] QiangQinTopBar* getTopBar() const { return m_topBar; }
    [[nodiscard]] WQLayer* getBarLayer() const { return m_barLayer; }
    [[nodiscard]] WQLayer* getPanelLayer() const { return m_panelLayer; }
    [[nodiscard]] QiangQinZhaoQinListUI* getNoticeList() const { return m_noticeList.get(); }
    [[nodiscard]] QiangQinCanYuZheListUI* getParticipants() const { return m_participants.get(); }
    [[nodiscard]] QiangQinZhaoQinBangUI* getItemPopup() const { return m_itemPopup.get(); }
    [[nodiscard]] QiangQinXuanZeZhaoQinXingBieUI* getGenderPopup() const { return m_genderPopup.get(); }
    [[nodiscard]] QiangQinZhengDuoYuLanUI* getPreview() const { return m_preview.get(); }
    [[nodiscard]] QiangQinZhanDouJieGuoUI* getResult() const { return m_result.get(); }
    [[nodiscard]] WQButton* getPublishButton() const { return m_publish; }
    [[nodiscard]] WQButton* getBackButton() const { return m_back; }
    [[nodiscard]] bool isParticipating() const { return m_participating; }
    [[nodiscard]] bool isPublishing() const { return m_publishing; }
    [[nodiscard]] bool isPoaching() const { return m_poaching; }
    [[nodiscard]] bool canNotContest() const { return m_canNotContest; }
    [[nodiscard]] int getOpponentId() const { return m_opponentId; }

    // --- intimacy tab and divorce (QiangQinUIQinMi.cpp) ---
    void onDivorceButton(engine::Object* sender, engine::ControlEvents event);
    /// Replaces a shown divorce-letter popup by a new one.
    void openDivorceLetter();
    // Runs when the divorce reply arrives and does not read it: one letter is taken off, the
    // partner id becomes 0 and the couples tab opens.
    void onDivorced(engine::Object* data);
    // Passes the raw reply to the intimacy panel if it is still there; the top bar is refreshed
    // either way.
    void onHuDong(engine::Object* data);
    void onHunJie(engine::Object* data);
    [[nodiscard]] QiangQinQinMiUI* getQinMi() const { return m_qinmi.get(); }
    [[nodiscard]] QiangQinQinMiTiShiUI* getQinMiTiShi() const { return m_qinmiTiShi.get(); }
    [[nodiscard]] QiangQinDaZaoUI* getDaZao() const { return m_daZao.get(); }
    [[nodiscard]] QiangQinXiaLvDengJiListUI* getLevelTable() const { return m_levelTable.get(); }
    [[nodiscard]] QiangQinXiuShuUI* getXiuShu() const { return m_xiuShu.get(); }
    [[nodiscard]] WQButton* getDivorceButton() const { return m_divorce; }
    [[nodiscard]] bool isOpenDivorce() const { return m_openDivorce; }

private:
    // Subscribes onEvent() to the intimacy tab's notification names.
    void observeQinMi();
    // Resets the references without removing the panels, so it fits the moment when the panel
    // layer is being emptied anyway.
    void forgetQinMiPanels();
    /// The intimacy tab's events; false for a name that is not one of them.
    bool onQinMiEvent(const std::string& name, engine::Array* data);
    engine::WeakRef<QiangQinQinMiUI> m_qinmi;
    engine::WeakRef<QiangQinQinMiTiShiUI> m_qinmiTiShi;
    engine::WeakRef<QiangQinDaZaoUI> m_daZao;
    engine::WeakRef<QiangQinXiaLvDengJiListUI> m_levelTable;
    engine::WeakRef<QiangQinXiuShuUI> m_xiuShu;
    // --- end of the intimacy tab ---

public:
    // --- couples: the couples list, heart-seizing and poaching (QiangQinUICouples.cpp) ---
    /// Handles the couples' events; false for a name that is not theirs.
    bool onCouplesEvent(const std::string& name, engine::Object* first, engine::Array* data);
    // Receives the warning dialog's answer. The id of the player to compete for travels in the
    // dialog's data and comes back in record 1.
    void onPoachConfirm(engine::Object* data);
    void onPoachConfirmed(engine::Object* data);
    // The server's answer on whether the fight may take place; a refusal is shown as text and ends
    // the attempt.
    void onSeizeCheck(engine::Object* data);
    // A scheduler callback, hence the float parameter, which it ignores. It relies on
    // m_seizeTarget having been set by seize().
    void startSeizeFight(float dt);
    void onSeizeEnd(engine::Object* data);
    void onSeizeValue(engine::Object* data);
    void onPoachEnd(engine::Object* data);
    void onPoachValue(engine::Object* data);
    // Stores partner id, luck and ring level once a poaching is over and the couples list has
    // reloaded.
    void onPoachOutcome(engine::Object* data);
    void onPoachingCancelled(engine::Object* data);
    void onCancelPoachingButton(engine::Object* sender, engine::ControlEvents event);
    /// The one-shot observation of the couples list's "DATA_COMPLETE".
    void onCouplesComplete(engine::Object* event);
    // Handed to the competitors list as its refresh callback, so the fight report opens in answer
    // to that refresh.
    void onPoachReportCallback(engine::Object* data);
    [[nodiscard]] QiangQinXiaLvListUI* getCouples() const { return m_couples.get(); }
    [[nodiscard]] QiangQinWaQiangJiaoCanYuZheListUI* getCompetitors() const { return m_competitors.get(); }
    [[nodiscard]] QiangQinQiangXinShiJieGuoYuLanUI* getSeizePreview() const { return m_seizePreview.get(); }
    [[nodiscard]] QiangQinQiangXinShiJieGuoUI* getSeizeResult() const { return m_seizeResult.get(); }
    [[nodiscard]] QiangQinWaQiangJiaoJieGuoYuLanUI* getPoachPreview() const { return m_poachPreview.get(); }
    [[nodiscard]] QiangQinWaQiangJiaoJieGuoUI* getPoachResult() const { return m_poachResult.get(); }
    [[nodiscard]] WQButton* getCancelPoachingButton() const { return m_cancelPoaching; }
    [[nodiscard]] int getPoachingTarget() const { return m_poachingTarget; }
    [[nodiscard]] int getSeizeTarget() const { return m_seizeTarget; }
    [[nodiscard]] int getPoachOpponent() const { return m_poachOpponent; }
    // True from the moment a wait for the list is set up until onCouplesComplete() clears both
    // flags.
    [[nodiscard]] bool isAwaitingCouples() const { return m_reportOnComplete || m_outcomeOnComplete; }

private:
    void couplesViewInit();
    void addCouplesList();
    void forgetCouplesPanels();
    // Replaces the panel layer's content with the competitors for one couple, named by the second
    // player's id; cancelShown decides whether the button to withdraw is visible.
    void showCompetitors(int coupleId, bool cancelShown);
    // Set the pending flag together with this call: the observer does nothing but act on the
    // flags.
    void awaitCouplesComplete();
    void openSeizePreview(engine::Object* couple);
    void seize(engine::Array* data);
    void poach(engine::Object* couple);
    void viewCouple(engine::Object* couple);
    void startPoachFight(engine::Object* competitor);

    engine::WeakRef<QiangQinXiaLvListUI> m_couples;
    engine::WeakRef<QiangQinWaQiangJiaoCanYuZheListUI> m_competitors;
    engine::WeakRef<QiangQinQiangXinShiJieGuoYuLanUI> m_seizePreview;
    engine::WeakRef<QiangQinQiangXinShiJieGuoUI> m_seizeResult;
    engine::WeakRef<QiangQinWaQiangJiaoJieGuoYuLanUI> m_poachPreview;
    engine::WeakRef<QiangQinWaQiangJiaoJieGuoUI> m_poachResult;
    // Retained, because the array that delivered the map belongs to the notification. It is keyed
    // by player id.
    RetainPtr<engine::Object> m_seizeValues;  // the preview's HashMap
    // The player fought in a heart-seizing. It is kept after the fight because the report is
    // opened with it later; 0 means none was chosen yet.
    int m_seizeTarget = 0;
    // The value the map holds for m_seizeTarget, or 0 if it has no entry. It goes along with the
    // fight and back to the server with the result.
    int m_seizeValue = 0;
    // Taken from the data that came back with the last poaching fight; the report is opened with
    // it.
    int m_poachOpponent = 0;
    // Either 1 or 0: a fight end that reports any other number is stored as 0.
    int m_poachFightResult = 0;
    // Asks onCouplesComplete() to open the heart-seizing report.
    bool m_reportOnComplete = false;
    // Asks onCouplesComplete() to request the result of a finished poaching. Both flags may be set
    // for one completion.
    bool m_outcomeOnComplete = false;
    // --- end of couples ---

private:
    // Private, so that a screen is not built without going through create().
    QiangQinUI() = default;
    void clearPanelLayer();
    void setButtons(bool publish, bool back, bool search);
    void addPanel(WQLayer* panel, float x, float y);
    void showParticipants(int publisherId);
    void join(engine::Object* notice);
    void openContestPreview(engine::Object* participant);
    void startContest(engine::Object* participant);
    void search(const std::string& name);

    bool m_openPublish = false;
    // A one-shot wish: the first DATA_INIT of the intimacy tab clears it and opens the divorce
    // letter.
    bool m_openDivorce = false;
    // This flag and the next two each block a new poaching, and are tested in the order they are
    // declared.
    bool m_participating = false;
    bool m_publishing = false;
    bool m_poaching = false;
    bool m_canNotContest = false;
    int m_partnerProbe = 0;
    // The second player's id of the couple competed for. 0 means no couple; a cancelled poaching
    // sets it back to 0.
    int m_poachingTarget = 0;
    int m_opponentId = 0;
    int m_contestResult = 0;

    // The bars and buttons are plain pointers that start as null, so the handlers test them before
    // use.
    WQLayer* m_barLayer = nullptr;
    WQLayer* m_panelLayer = nullptr;
    QiangQinTopBar* m_topBar = nullptr;
    QiangQinTagBtn* m_tabs = nullptr;
    QiangQinSouSuoKuangUI* m_search = nullptr;
    WQButton* m_publish = nullptr;
    WQButton* m_back = nullptr;
    WQButton* m_cancelPoaching = nullptr;
    WQButton* m_divorce = nullptr;
    engine::WeakRef<QiangQinZhaoQinListUI> m_noticeList;
    engine::WeakRef<QiangQinCanYuZheListUI> m_participants;
    engine::WeakRef<QiangQinZhaoQinBangUI> m_itemPopup;
    engine::WeakRef<QiangQinXuanZeZhaoQinXingBieUI> m_genderPopup;
    engine::WeakRef<QiangQinZhengDuoYuLanUI> m_preview;
    engine::WeakRef<QiangQinZhanDouJieGuoUI> m_result;
};
