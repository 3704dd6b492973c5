#pragma once

#include <string>

#include "data/RetainPtr.h"
#include "ui/WQLayer.h"

class HashMap;
class UiLayout;
class WQButton;

/// The drop-down list of the scenes of the current location in the fight's top bar: a
/// button with the current scene's name opens up to six scene buttons, laid out by the
/// editor layout LAYOUT. The current scene and scenes beyond the player's progress are
/// listed but do not react.
class SceneListPanelUI : public WQLayer {
public:
    static constexpr const char* LAYOUT = "animate/jianghu/jhbackbarMenu_1.ExportJson";
    static constexpr const char* OPEN_ACTION = "menuopen";
    static constexpr int kMaxScenes = 6;

    static SceneListPanelUI* create();
    void wqviewinit() override;

    /// Scene rows keyed by id; the list shows rows 1 to 6.
    void setData(int sceneId, HashMap* sceneRows, int chapterId, int locationId);
    void setBtnEnable(bool enabled);
    /// Scene button n (1 to 6), else null.
    [[nodiscard]] WQButton* getSceneBtn(int n) const;
    [[nodiscard]] WQButton* getChapterBtn() const;
    [[nodiscard]] bool isOpen() const { return m_open; }
    [[nodiscard]] UiLayout* getLayout() const { return m_layout; }
    /// Whether scene button n reacts when shown.
    [[nodiscard]] bool isSceneEnterable(int n) const;

    void onChapterBtn();
    void onSceneBtn(int n);

private:
    SceneListPanelUI() = default;
    void close();

    RetainPtr<HashMap> m_sceneRows;
    bool m_open = false;
    int m_listed = 0;
    bool m_enterable[kMaxScenes + 1] = {};
    UiLayout* m_layout = nullptr;
};
