#pragma once

#include "data/RetainPtr.h"
#include "engine/scene/Geometry.h"
#include "ui/WQLayer.h"

class HuodongListUI;
class List;
class SysHuodongInfo;

namespace engine {
class Array;
class Node;
}  // namespace engine

/// The trials screen: a strip of the server's trial events on top and, under it, the page of
/// the selected one: the meal page (type 3), the guarding page (type 6) or the training ground
/// (type 18); other types show an empty list. Each selection builds a new page. It hears only
/// its own strip.
class LilianUI : public WQLayer {
public:
    static constexpr const char* initOKEvent = "LilianUI.initOKEvent";
    static constexpr float kListTop = 120;
    static constexpr int kListWidth = 640;
    static constexpr int kListHeight = 670;

    /// Makes a page of another folder (null: none), with the size its list cell takes.
    using PageMaker = WQLayer* (*)(engine::Size& size);
    /// The training ground lives with the fights: the composition code installs its maker.
    static void setLianwuchangMaker(PageMaker maker);
    /// The guarding page, as the event hub shows it.
    static WQLayer* makeShouHuPage(engine::Size& size);

    static LilianUI* create(int id);
    ~LilianUI() override;
    void wqviewinit() override;
    void setVisible(bool visible) override;

    /// Shows the page of the event with that id when it is in the list, else nothing.
    void setHuodongId(int id);

    void onGetLilianData(engine::Object* data);
    void slotClickHandler(engine::Object* event);

    [[nodiscard]] engine::Array* getRows() const { return m_rows.get(); }
    [[nodiscard]] int getShownId() const { return m_shownId; }
    [[nodiscard]] HuodongListUI* getStrip() const { return m_strip; }
    [[nodiscard]] List* getPageList() const { return m_pageList; }
    /// The page shown, or null.
    [[nodiscard]] engine::Node* getPage() const;

private:
    LilianUI() = default;

    void showPage(SysHuodongInfo* row);

    RetainPtr<engine::Array> m_rows;
    RetainPtr<WQLayer> m_holder;  // held: its list releases it when it leaves the stage
    int m_firstId = 0;
    int m_shownId = -1;
    HuodongListUI* m_strip = nullptr;
    List* m_pageList = nullptr;
};
