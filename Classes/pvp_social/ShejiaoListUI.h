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
class UserSimpleInfo;
class WQButton;
class WQLabel;

/// One row of the friends screen: a player with his tab's action button, a free apprentice
/// place, the "more" row, or the line of an empty list.
class ShejiaoListGridUI : public WQLayer {
public:
    /// [tab, mode, row]: the "more" row reloads its tab.
    static inline const std::string MORE_EVENT = "MORE_EVENT";
    static constexpr float kWidth = 640;

    static ShejiaoListGridUI* create();
    ~ShejiaoListGridUI() override;
    /// `player` null: a row without a player (its kind by `mode` and `tag`).
    void initShow(int tab, int mode, UserSimpleInfo* player, const std::string& tag);

    void btnClickHandler(engine::Object* sender, engine::ControlEvents event);
    void showZhujiaoDlg(engine::Object* sender);
    void moreBtnClick(engine::Object* sender, engine::ControlEvents event);
    void baishiCallBack(engine::Object* data);
    void chexiaoBaishiCallBack(engine::Object* data);
    void jiechushituCallBack(engine::Object* data);
    void getShifuJiangliCallBack(engine::Object* data);
    void btnClickCallBack(engine::Object* object);
    void zhujiaoCallBackFunc(engine::Object* object);

    [[nodiscard]] int getTab() const { return m_tab; }
    [[nodiscard]] int getMode() const { return m_mode; }
    [[nodiscard]] UserSimpleInfo* getPlayer() const { return m_player.get(); }
    [[nodiscard]] WQButton* getButton() const { return m_button; }
    [[nodiscard]] WQLabel* getLine(int i) const { return i == 0 ? m_name : i == 1 ? m_second : m_third; }
    [[nodiscard]] bool isBuddyMarked() const { return m_buddyMark != nullptr; }
    [[nodiscard]] float getRowHeight() const { return m_height; }

private:
    ShejiaoListGridUI() = default;
    void buildPlayer();
    void buildEmpty(const std::string& tag);
    void setButton(const std::string& frame, int id);
    void sendFor(const char* command, engine::Array* params, engine::SelCallFuncO reply);

    int m_tab = 0;
    int m_mode = 0;
    float m_height = 134;
    RetainPtr<UserSimpleInfo> m_player;
    ImageSlot* m_head = nullptr;
    WQLabel* m_name = nullptr;
    WQLabel* m_second = nullptr;
    WQLabel* m_third = nullptr;
    WQButton* m_button = nullptr;
    engine::Node* m_buddyMark = nullptr;
};

/// The player list of one tab: its header line or search bar and the rows.
class ShejiaoListUI : public WQLayer {
public:
    static constexpr float kWidth = 640;
    static constexpr float kHeight = 521;
    static constexpr float kListY = 50;

    static ShejiaoListUI* create();
    ~ShejiaoListUI() override;
    void initShow(int tab, int mode, engine::Array* players);

    [[nodiscard]] int getTab() const { return m_tab; }
    [[nodiscard]] int getMode() const { return m_mode; }
    [[nodiscard]] WQLayer* getContent() const { return m_content; }
    [[nodiscard]] WQLabel* getHeader() const { return m_header; }
    [[nodiscard]] WQLayer* getSearchBar() const { return m_search; }
    /// The rows in the order they were built.
    [[nodiscard]] engine::Array* getRows() const { return m_rows.get(); }

private:
    ShejiaoListUI() = default;

    int m_tab = 0;
    int m_mode = 0;
    RetainPtr<engine::Array> m_players;
    RetainPtr<engine::Array> m_rows;
    WQLabel* m_header = nullptr;
    WQLayer* m_search = nullptr;
    WQLayer* m_content = nullptr;
    List* m_list = nullptr;
};
