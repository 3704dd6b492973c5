/*
 * Requests the holders of a fragment and shows the rows built from the reply, which stay retained
 * until the next reply replaces them.
 */
#pragma once

#include "data/RetainPtr.h"
#include "ui/WQLayer.h"

namespace engine {
class Array;
}
class List;

/// The holders of one fragment, rebuilt from every "FO.GETPVPFORMATION_DUOJING" reply.
class DuoJingListUI : public WQLayer {
public:
    static constexpr float kListWidth = 630;
    static constexpr float kListHeight = 510;
    // The height of 510 shows three full cells (420) and 90 of a fourth.
    static constexpr float kCellHeight = 140;
    static constexpr const char* ERROR_TID = "tqd_494";

    static DuoJingListUI* create();
    void wqviewinit() override;
    void refreshList(int bookId, int part);
    void onReply(engine::Object* data);

    [[nodiscard]] List* getList() const { return m_list; }
    [[nodiscard]] engine::Array* getRows() const { return m_rows.get(); }

private:
    DuoJingListUI() = default;

    RetainPtr<engine::Array> m_rows;
    // Null before the first reply and after a failed or empty one.
    List* m_list = nullptr;
};
