#pragma once

#include <string>

#include "data/RetainPtr.h"
#include "engine/widget/ControlButton.h"
#include "ui/WQLayer.h"

namespace engine {
class Array;
class EditBox;
}  // namespace engine
class HaojiyouRewardInfo;
class List;
class WQButton;
class WQLabel;

/// Lengths and levels of good buddies.
struct JiyouDefine {
    static constexpr int JIYOUID_LEN = 8;
    static constexpr int LIMITLEVEL = 10;
};

/// The events of the good-buddy page.
struct HaojiyouEvent {
    /// [buddy id text]
    static inline const std::string ADD_HAOJIYOU = "addHaojiyou";
    /// [reward id]
    static inline const std::string LINGQU_HAOJIYOUREWARD = "lingquHaojiyouReward";
    /// [1 show, 0 hide]
    static inline const std::string SET_HAOJIYOUIDINPUTTEXT_VISIBLE = "setHaojiyouidInputTextVisible";
};

namespace haojiyou_rules {
/// What the id entry's confirm does with `typed` at `level`.
enum class IdCheck { TooLow, Empty, BadLength, Send };
[[nodiscard]] IdCheck checkId(const std::string& typed, int level);
/// Whether a graduation card store packet can replace the store: [card rows, collected],
/// every row a record.
[[nodiscard]] bool wellFormedCardStore(const engine::Object* packet);
}  // namespace haojiyou_rules

/// One buddy reward: its title, progress and goal, and the claim button.
class HaojiyouRewardItem : public WQLayer {
public:
    static constexpr float kWidth = 608;
    static constexpr float kHeight = 145;
    static HaojiyouRewardItem* create(HaojiyouRewardInfo* reward);
    ~HaojiyouRewardItem() override;
    void wqviewinit() override;
    void lingquBtnTouchHandler(engine::Object* sender, engine::ControlEvents event);
    [[nodiscard]] HaojiyouRewardInfo* getReward() const { return m_reward.get(); }
    [[nodiscard]] WQButton* getButton() const { return m_button; }

private:
    HaojiyouRewardItem() = default;
    RetainPtr<HaojiyouRewardInfo> m_reward;
    WQButton* m_button = nullptr;
};

/// The entry of another player's buddy id, with its confirmation.
class AddHaojiyouItemUI : public WQLayer {
public:
    static AddHaojiyouItemUI* create();
    ~AddHaojiyouItemUI() override;
    void wqviewinit() override;
    void btnQuedingHandler(engine::Object* sender, engine::ControlEvents event);
    void onAddHaojiyouQueren(engine::Object* data);
    void onHaojiyouAddQueren(engine::Object* answer);
    void onSetVisible(engine::Object* event);
    [[nodiscard]] engine::EditBox* getInput() const { return m_input; }
    [[nodiscard]] WQButton* getButton() const { return m_button; }
    [[nodiscard]] const std::string& getSentId() const { return m_sentId; }

private:
    AddHaojiyouItemUI() = default;
    engine::EditBox* m_input = nullptr;
    WQButton* m_button = nullptr;
    std::string m_sentId;
};

/// The good-buddy page (tab 4 of the friends screen).
class HaojiyouUI : public WQLayer {
public:
    /// `data`: the "SJO.GET_JIYOUINFO" reply [own id, named id, reward rows]. Null for any
    /// other shape (logged).
    static HaojiyouUI* create(engine::Array* data);
    ~HaojiyouUI() override;
    void wqviewinit() override;
    void refreshSlotList();
    void addHaojiyouHandler(engine::Object* event);
    void lingquHaojiyouRewardHandler(engine::Object* event);
    void onAddHaojiyou(engine::Object* data);
    void onLingquHaojiyouReward(engine::Object* data);
    void onRewardUIClose(engine::Object* event);
    void removeRewardInList(int id);
    void onCopy(engine::Object* sender, engine::ControlEvents event);

    [[nodiscard]] const std::string& getOwnId() const { return m_ownId; }
    [[nodiscard]] const std::string& getNamedId() const { return m_namedId; }
    [[nodiscard]] engine::Array* getRewards() const { return m_rewards.get(); }
    [[nodiscard]] AddHaojiyouItemUI* getEntry() const { return m_entry; }
    [[nodiscard]] List* getList() const { return m_list; }
    [[nodiscard]] WQButton* getCopyButton() const { return m_copy; }

private:
    HaojiyouUI() = default;
    void setRewards(const engine::Array* rows);

    std::string m_ownId;
    std::string m_namedId;
    RetainPtr<engine::Array> m_rewards;
    AddHaojiyouItemUI* m_entry = nullptr;
    List* m_list = nullptr;
    WQButton* m_copy = nullptr;
};

/// The graduation reward under an apprentice's master row.
class Chushi_jiangliUI : public WQLayer {
public:
    static Chushi_jiangliUI* create();
    void initShow(int tab);
    void onClaim(engine::Object* sender, engine::ControlEvents event);
    void chushiCallBack(engine::Object* data);
    [[nodiscard]] WQButton* getButton() const { return m_button; }

private:
    Chushi_jiangliUI() = default;
    int m_tab = 1;
    WQButton* m_button = nullptr;
};
