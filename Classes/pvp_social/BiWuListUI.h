#pragma once

#include <string>

#include "data/RetainPtr.h"
#include "ui/WQLayer.h"

namespace engine {
class Array;
}
class BiWuListItemUI;
class List;

/// The duel screen's list of opponents, rebuilt from every list reply. It posts the screen's
/// ready event after every reply, failures included, so the hub never waits in vain, and
/// "BiWuListUI_LIST_OK" after the reply to the request sent when it was built.
class BiWuListUI : public WQLayer {
public:
    static inline const std::string LIST_OK = "BiWuListUI_LIST_OK";
    static constexpr float kListWidth = 630;
    static constexpr float kListHeight = 470;
    static constexpr float kCellHeight = 140;
    static constexpr const char* ERROR_TID = "tqd_429";

    static BiWuListUI* create();
    ~BiWuListUI() override;
    void wqviewinit() override;

    void refreshBiWuList();
    void refreshSuDiList();
    void search(const std::string& name);
    /// The row of that player, or null.
    [[nodiscard]] BiWuListItemUI* getItemByUid(int playerId) const;

    void onListReply(engine::Object* data);
    void onFirstListReply(engine::Object* data);

    [[nodiscard]] List* getList() const { return m_list; }
    [[nodiscard]] engine::Array* getRows() const { return m_rows.get(); }

private:
    BiWuListUI() = default;
    void dropRows();
    void showReply(engine::Object* data);

    RetainPtr<engine::Array> m_records;
    RetainPtr<engine::Array> m_rows;
    List* m_list = nullptr;
};
