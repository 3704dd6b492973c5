#pragma once

#include <vector>

#include "data/RetainPtr.h"
#include "engine/widget/ControlButton.h"
#include "ui/ScrollItemLarge.h"
#include "ui/WQLayer.h"

class List;
class SysQuestInfo;
class UserQuestBean;
class WQButton;
class WQImage;
class WQLabel;

namespace engine {
class Array;
}

/// One quest of the quest list: its icon, category, name, description and reward, and a
/// button that claims the reward of a finished quest or leads to where the quest is done.
class QuestItem : public ScrollItemLarge {
public:
    static constexpr float WIDTH = 620;
    static constexpr float HEIGHT = 149;

    static QuestItem* create();
    ~QuestItem() override;
    /// Builds the row of `quest` (retained); null shows nothing.
    void setsysQuestInfo(SysQuestInfo* quest);
    [[nodiscard]] SysQuestInfo* getsysQuestInfo() const { return m_quest; }

    void onButton(engine::Object* sender, engine::ControlEvents event);
    /// The reply of "PO.GET_QUEST_REWARD".
    void onGetReward(engine::Object* data);

    [[nodiscard]] WQButton* getButton() const { return m_button; }
    [[nodiscard]] WQLabel* getNameLabel() const { return m_name; }
    [[nodiscard]] WQLabel* getCategoryLabel() const { return m_category; }

    /// Applies a quest reward reply [code, reward record or null, quest-bean array]: the
    /// reward, the new quest state and "QuestChanged". A refused reply, or one without its
    /// quest state, floats "tqd_366" and changes nothing. True when applied.
    static bool applyRewardReply(engine::Object* data);
    /// Claims (finished) or follows the go-to of `quest`, the Zhujiao panel returning to
    /// `backLayer`. False when the go-to opened nothing.
    static bool act(SysQuestInfo* quest, engine::Object* replyTarget, engine::SelCallFuncO replySelector,
                    WQLayer* backLayer);

private:
    QuestItem() = default;
    /// The quest screen holding this row, or null.
    [[nodiscard]] engine::Node* getQuestScreen() const;

    SysQuestInfo* m_quest = nullptr;
    WQButton* m_button = nullptr;
    WQLabel* m_name = nullptr;
    WQLabel* m_category = nullptr;
};

/// The main-quest tab: the player's current quests, finished ones first, then the main-line
/// quests latest first, then the others, in a vertical list rebuilt on "QuestChanged".
class MainQuestUI : public WQLayer {
public:
    static constexpr float kListWidth = 620;
    static constexpr float kListHeight = 555;

    static MainQuestUI* create();
    ~MainQuestUI() override;
    void wqviewinit() override;
    /// Observer of "QuestChanged".
    void onQuestChanged(engine::Object* object);

    /// The ids in their shown order.
    [[nodiscard]] static std::vector<int> questOrder(const UserQuestBean* quests);
    [[nodiscard]] engine::Array* getRows() const { return m_rows.get(); }
    [[nodiscard]] List* getList() const { return m_list; }

private:
    MainQuestUI() = default;
    void buildRows();

    RetainPtr<engine::Array> m_rows;
    List* m_list = nullptr;
};
