#pragma once

#include <memory>

#include "data/RetainPtr.h"
#include "ui/FullScreenUI.h"

class ChapterSwitchUI;
class HashMap;
class LocalItem;
class PveDataLoader;
class ResLoader;
class SysChapterInfo;
class WQImage;

namespace engine {
class Array;
}

/// The adventure's chapter map: the chapter's picture with its locations, a marker on the one
/// being fought, the bar to the previous and next chapter and the back bar. A location the
/// progress has reached opens its fight; one beyond it floats "tqd_321". The scene-switching
/// layer keeps one map and reuses it; every build posts "ChapterScene.initOKEvent".
class ChapterScene : public FullScreenUI {
public:
    static constexpr const char* initOKEvent = "ChapterScene.initOKEvent";
    static constexpr const char* REFUSED_TID = "tqd_321";

    /// How a tapped location is opened: fight type 0 and [chapter, location, scene, round,
    /// kill progress]. The scene-switching layer installs it; without one the tap is logged.
    using FightOpener = void (*)(int type, engine::Array* position);
    static void setFightOpener(FightOpener opener);

    static ChapterScene* create();
    ~ChapterScene() override;
    void wqviewinit() override;

    /// Loads the chapter's rows and sheets, then builds the map. An id the chapter table lacks
    /// builds nothing (logged) and the map stays as it was.
    void setChapterId(int chapterId);

    [[nodiscard]] SysChapterInfo* getChapterInfo() const { return m_chapterRow.get(); }
    [[nodiscard]] engine::Array* getItems() const { return m_items.get(); }
    [[nodiscard]] ChapterSwitchUI* getSwitchBar() const { return m_switchBar; }
    [[nodiscard]] WQImage* getPicture() const { return m_picture; }
    /// The item of a location id, or null.
    [[nodiscard]] LocalItem* getItem(int locationId) const;

private:
    ChapterScene();
    void onChapterRows(HashMap* rows, engine::Array* data);
    void onLocationRows(HashMap* rows);
    void onSheetLoaded(engine::Object* path);
    void initshow();
    void clear();
    void onLocalClicked(engine::Object* event);
    void onPrev(engine::Object* event);
    void onNext(engine::Object* event);

    std::unique_ptr<PveDataLoader> m_loader;
    RetainPtr<ResLoader> m_resLoader;
    RetainPtr<SysChapterInfo> m_chapterRow;
    RetainPtr<HashMap> m_localRows;
    RetainPtr<engine::Array> m_items;
    WQImage* m_picture = nullptr;
    ChapterSwitchUI* m_switchBar = nullptr;
};
