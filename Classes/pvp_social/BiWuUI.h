#pragma once

#include <string>

#include "engine/widget/ControlButton.h"
#include "pvp_social/DuelScreen.h"

class BiWuDengJiQuJianUI;
class BiWuListUI;
class BiWuSouSuoKuangUI;
class BiWuTagBtn;
class WQButton;

/// The duel screen: the top bar, the duel and nemesis tabs, the name search, the level band
/// and the opponents. A duel is previewed, allowed by the server, fought in the fight host
/// and settled by "BIWU.BIWU_JIESHU".
class BiWuUI : public DuelScreen {
public:
    /// The screen's ready event: posted by its list after every reply.
    static inline const std::string BiWuInitOKEvent = "BiWuUI.initOKEvent";

    /// `playerId` above 0: the preview against that player opens once the list is ready.
    static BiWuUI* create(int playerId);
    void wqviewinit() override;
    void setVisible(bool visible) override;

    // The events of the tabs, rows, search box and list.
    void onDantiao(engine::Object* event);
    void onSudi(engine::Object* event);
    void onSearch(engine::Object* event);
    void onBiWu(engine::Object* event);
    void onRefreshNeili(engine::Object* event);
    void onListOk(engine::Object* event);
    void onRefresh(engine::Object* sender, engine::ControlEvents event);

    void onStartRankInfo(engine::Object* data);
    void onRankInfoAfterWin(engine::Object* data);
    /// The card reward's buttons: the battle report, and duelling the same opponent again.
    void zhanbaoHandler(engine::Object* object);
    void zaiBiWuHandler(engine::Object* object);

    [[nodiscard]] int getPlayerId() const { return m_playerId; }
    [[nodiscard]] BiWuListUI* getList() const { return m_list; }
    [[nodiscard]] BiWuTagBtn* getTabs() const { return m_tabs; }
    [[nodiscard]] BiWuSouSuoKuangUI* getSearchBox() const { return m_search; }
    [[nodiscard]] WQButton* getRefreshButton() const { return m_refresh; }

protected:
    [[nodiscard]] const char* mode() const override;
    [[nodiscard]] const char* settleCommand() const override;
    [[nodiscard]] engine::Array* settleParams(int result) const override;
    void onSettled(const Settled& settled) override;
    [[nodiscard]] bool beforeAttack() override;
    void onResultAction(const std::string& name) override;

private:
    BiWuUI() = default;
    void addRefreshButton();
    void removeRefreshButton();

    int m_playerId = 0;
    BiWuTagBtn* m_tabs = nullptr;
    BiWuSouSuoKuangUI* m_search = nullptr;
    BiWuDengJiQuJianUI* m_caption = nullptr;
    BiWuListUI* m_list = nullptr;
    WQButton* m_refresh = nullptr;
};
