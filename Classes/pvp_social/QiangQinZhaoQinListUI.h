#pragma once

#include <string>

#include "data/RetainPtr.h"
#include "engine/widget/ControlButton.h"
#include "ui/WQLayer.h"

namespace engine {
class Array;
}
class ImageSlot;
class List;
class UserZhaoQinInfo;
class WQButton;
class WQLabel;

/// One courtship notice: publisher, wanted gender, number, time left (counting down) and the
/// button to contest, to view the own notice, or that shows the player takes part.
class QiangQinZhaoQinListItemUI : public WQLayer {
public:
    static inline const std::string QIANGQIN = "QiangQinZhaoQinListItemUI_QIANGQIN";
    static inline const std::string CHAKAN = "QiangQinZhaoQinListItemUI_CHAKAN";
    static inline const std::string CANYUZHONG = "QiangQinZhaoQinListItemUI_CANYUZHONG";
    static inline const std::string WANJIA_FABUZHONG = "QiangQinZhaoQinListItemUI_WANJIA_FABUZHONG";
    static inline const std::string WANJIA_CANYUZHONG = "QiangQinZhaoQinListItemUI_WANJIA_CANYUZHONG";
    static constexpr float kWidth = 596;
    static constexpr float kHeight = 150;

    static QiangQinZhaoQinListItemUI* create(UserZhaoQinInfo* record, const std::string& mode);
    ~QiangQinZhaoQinListItemUI() override;
    void wqviewinit() override;
    /// Starts the countdown when time is left.
    void timerBegin();
    void tick(float dt);
    void onButton(engine::Object* sender, engine::ControlEvents event);
    void onHead(engine::Object* sender);

    [[nodiscard]] UserZhaoQinInfo* getRecord() const { return m_record.get(); }
    [[nodiscard]] int getTimeLeft() const { return m_timeLeft; }
    [[nodiscard]] const std::string& getRole() const { return m_role; }
    [[nodiscard]] WQButton* getButton() const { return m_button; }
    [[nodiscard]] WQLabel* getTimeLabel() const { return m_timeLabel; }

private:
    QiangQinZhaoQinListItemUI() = default;
    void showTime();

    RetainPtr<UserZhaoQinInfo> m_record;
    std::string m_mode;
    std::string m_role;
    int m_timeLeft = 0;
    ImageSlot* m_head = nullptr;
    WQButton* m_button = nullptr;
    WQLabel* m_timeLabel = nullptr;
};

/// The row shown when no notice is open.
class QiangQinZhaoQinListEmptyItemUI : public WQLayer {
public:
    static QiangQinZhaoQinListEmptyItemUI* create();
    void wqviewinit() override;

private:
    QiangQinZhaoQinListEmptyItemUI() = default;
};

/// The open courtship notices: the list (or a search), the notice the player takes part in,
/// then the partner state; the rows' countdowns start after that last reply.
class QiangQinZhaoQinListUI : public WQLayer {
public:
    static inline const std::string SHOW_XUAN_ZE_XING_BIE = "QiangQinZhaoQinListUI_SHOW_XUAN_ZE_XING_BIE";
    static inline const std::string SHOW_YONG_XIUSHU = "QiangQinZhaoQinListUI_SHOW_YONG_XIUSHU";
    static constexpr float kListWidth = 640;
    static constexpr float kListHeight = 497;
    static constexpr float kRowGap = 152;

    static QiangQinZhaoQinListUI* create();
    ~QiangQinZhaoQinListUI() override;
    void wqviewinit() override;
    void refresh();
    void search(const std::string& name);

    void onList(engine::Object* data);
    void onTarget(engine::Object* data);
    void onPartner(engine::Object* data);

    /// The rows in the order shown (top first); null before the first build.
    [[nodiscard]] engine::Array* getRows() const { return m_rows.get(); }
    [[nodiscard]] bool hasEmptyRow() const { return m_empty != nullptr; }
    [[nodiscard]] List* getList() const { return m_list; }

private:
    QiangQinZhaoQinListUI() = default;
    void build(int targetId);

    RetainPtr<engine::Array> m_notices;
    RetainPtr<engine::Array> m_rows;
    List* m_list = nullptr;
    QiangQinZhaoQinListEmptyItemUI* m_empty = nullptr;
    bool m_searching = false;
};
