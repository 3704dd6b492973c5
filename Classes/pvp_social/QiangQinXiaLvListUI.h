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
class QiangQinShowMoreUI;
class UserXiaLvListDataInfo;
class WQButton;
class WQLabel;

/// One couple: the two partners and the one action the player's state allows on it
/// (poach, seize a heart, or view).
class QiangQinXiaLvListItemUI : public WQLayer {
public:
    static inline const std::string QIANGXINSHI = "QiangQinXiaLvListItemUI_QIANGXINSHI";
    static inline const std::string WAQIANGJIAO = "QiangQinXiaLvListItemUI_WAQIANGJIAO";
    static inline const std::string CHAKAN = "QiangQinXiaLvListItemUI_CHAKAN";
    static constexpr float kWidth = 596;
    static constexpr float kHeight = 170;

    static QiangQinXiaLvListItemUI* create(UserXiaLvListDataInfo* data, const std::string& role);
    ~QiangQinXiaLvListItemUI() override;
    void wqviewinit() override;
    /// Marks the row as the couple the player is poaching: its button becomes a view button.
    void setwaqiangjiaozhong(bool flag);
    void onButton(engine::Object* sender, engine::ControlEvents event);
    void onHead(engine::Object* sender);

    [[nodiscard]] UserXiaLvListDataInfo* getData() const { return m_data.get(); }
    [[nodiscard]] const std::string& getRole() const { return m_role; }
    [[nodiscard]] WQButton* getButton() const { return m_button; }
    [[nodiscard]] WQLabel* getInfoLine() const { return m_info; }
    [[nodiscard]] bool isPoached() const { return m_poached; }

private:
    QiangQinXiaLvListItemUI() = default;
    void placeButton(const std::string& frame);

    RetainPtr<UserXiaLvListDataInfo> m_data;
    std::string m_role;
    bool m_poached = false;
    WQButton* m_button = nullptr;
    ImageSlot* m_husbandHead = nullptr;
    ImageSlot* m_wifeHead = nullptr;
    WQLabel* m_info = nullptr;
};

/// The couples of the server, ten a page, with the pager below the rows. Page 1 (opening,
/// refresh, search) also loads the player's partner and poaching state and ends in
/// "QiangQinXiaLvListUI_DATA_COMPLETE".
class QiangQinXiaLvListUI : public WQLayer {
public:
    static inline const std::string WANJIA_CANYUZHONG = "QiangQinXiaLvListUI_WANJIA_CANYUZHONG";
    static inline const std::string DATA_COMPLETE = "QiangQinXiaLvListUI_DATA_COMPLETE";
    static constexpr float kListWidth = 640;
    static constexpr float kListHeight = 497;
    static constexpr float kRowGap = 172;
    static constexpr float kPagerHeight = 134;

    static QiangQinXiaLvListUI* create();
    ~QiangQinXiaLvListUI() override;
    void wqviewinit() override;
    void refresh();
    void search(const std::string& name);
    void onFirstPage(engine::Object* data);
    void onPartner(engine::Object* data);
    void onPoachingState(engine::Object* data);
    void onPager(engine::Object* event);
    void onLaterPage(engine::Object* data);

    [[nodiscard]] int getPage() const { return m_page; }
    [[nodiscard]] int getTotalPages() const { return m_totalPages; }
    [[nodiscard]] bool isLastPage() const { return m_lastPage; }
    [[nodiscard]] const std::string& getRole() const { return m_role; }
    [[nodiscard]] int getPoachedId() const { return m_poachedId; }
    /// The rows shown now (row objects, in order).
    [[nodiscard]] engine::Array* getShownRows() const { return m_shownRows.get(); }
    /// The rows of page 1 (where the poached couple is marked).
    [[nodiscard]] engine::Array* getFirstPageRows() const { return m_firstRows.get(); }
    [[nodiscard]] QiangQinShowMoreUI* getPager() const { return m_pager; }
    [[nodiscard]] const std::string& getPagerCaption() const { return m_caption; }

private:
    QiangQinXiaLvListUI() = default;
    void sendFirstPage(const char* command, engine::Array* params);
    void loadPage(int page);
    /// Rebuilds the rows and the pager from `rows`; false (nothing changed) when it is no array.
    void build(engine::Array* rows, const std::string& caption, bool keepAsFirst);
    void stopObservingPager();

    int m_page = 1;
    int m_pageAsked = 0;
    int m_totalPages = 1;
    bool m_lastPage = false;
    int m_poachedId = 0;
    std::string m_role;
    std::string m_caption;
    RetainPtr<engine::Array> m_reply;
    RetainPtr<engine::Array> m_firstRows;
    RetainPtr<engine::Array> m_shownRows;
    List* m_list = nullptr;
    QiangQinShowMoreUI* m_pager = nullptr;
    bool m_observingPager = false;
};
