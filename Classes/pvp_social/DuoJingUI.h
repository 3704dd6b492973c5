#pragma once

#include "data/RetainPtr.h"
#include "data/UserBookpartInfo.h"
#include "engine/widget/ControlButton.h"
#include "pvp_social/DuelScreen.h"

class BiWuDengJiQuJianUI;
class DuoJingListUI;
class DuoJingTagUI;
class WQButton;

/// Fragment snatching: the holders of a fragment the player lacks; a won fight may take it
/// ("BIWU.DUOJING_JIESHU"). Leaving tells the secret-manual screen how many were won.
class DuoJingUI : public DuelScreen {
public:
    /// Retains `fragment` ([book id, part, count]).
    static DuoJingUI* create(UserBookpartInfo* fragment);
    void wqviewinit() override;
    void onBackBarClicked(engine::Object* object) override;

    void onDuoJing(engine::Object* event);
    void onRefresh(engine::Object* sender, engine::ControlEvents event);
    /// The card reward's button: the battle report, returning to the reward screen.
    void zhenRongHandler(engine::Object* object);

    [[nodiscard]] UserBookpartInfo* getFragment() const { return m_fragment.get(); }
    [[nodiscard]] int getWonCount() const { return m_won; }
    [[nodiscard]] DuoJingListUI* getList() const { return m_list; }
    [[nodiscard]] DuoJingTagUI* getTag() const { return m_tag; }

protected:
    [[nodiscard]] const char* mode() const override;
    [[nodiscard]] const char* settleCommand() const override;
    [[nodiscard]] engine::Array* settleParams(int result) const override;
    void onSettled(const Settled& settled) override;
    void onResultAction(const std::string& name) override;

private:
    DuoJingUI() = default;
    void reloadList();

    RetainPtr<UserBookpartInfo> m_fragment;
    DuoJingTagUI* m_tag = nullptr;
    WQButton* m_refresh = nullptr;
    BiWuDengJiQuJianUI* m_caption = nullptr;
    DuoJingListUI* m_list = nullptr;
    int m_won = 0;
};
