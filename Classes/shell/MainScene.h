#pragma once

#include <array>
#include <string>

#include "data/RetainPtr.h"
#include "engine/base/Object.h"
#include "ui/WQLayer.h"

class PageHandshake;
class WQImage;

namespace engine {
class Array;
}

/// The scene-switching layer: the bottom game layer, with one slot per full-screen page (home
/// town, shop, fight host, chapter map, timed events, trials, secret manuals with their
/// background). It switches between them, routes the home town's building taps and plays each
/// page's music. A page that needs server data first is prepared detached under the screen
/// mask and attached only when it posts its init-OK notification; one that never does, or
/// whose request times out, is given up (mask lowered, "tqd_134" floated), so no mask stays.
///
/// Slots are held weakly: a page removed by anyone else reads empty. A page being prepared is
/// retained by its handshake until it is attached or given up.
class MainScene : public WQLayer {
public:
    enum Slot { MIJI, SHOUYE, SHOP, JIANGHU, CHAPTER, HUODONG, LILIAN, kSlotCount };

    static constexpr const char* SHOP_INIT_OK = "ShopUI.initOKEvent";
    static constexpr const char* HUODONG_INIT_OK = "HuodongUI.initOKEvent";
    static constexpr const char* LILIAN_INIT_OK = "LilianUI.initOKEvent";
    static constexpr const char* CHAPTER_INIT_OK = "ChapterScene.initOKEvent";
    static constexpr const char* MIJI_INIT_OK = "MiJiUI.initOKEvent";
    static constexpr const char* JIANGHU_INIT_OK = "jianghudatainitOKEvent";
    static constexpr const char* MIJI_BACKGROUND = "ui/hecheng/ditu.png";

    /// Makes the page of a class not built here: (class name, the arguments its opener gives,
    /// its init-OK name or "", whether that comes as an event). The default makes a
    /// `PanelPlaceholder`; tests install their own pages.
    using PageMaker = WQLayer* (*)(const std::string& className, engine::Array* args, const std::string& initOkName,
                                   bool withEvent);
    static void setPageMaker(PageMaker maker);
    static WQLayer* makePage(const std::string& className, engine::Array* args, const std::string& initOkName,
                             bool withEvent);
    /// Hands new arguments to a page that is reused (a placeholder keeps them and posts its
    /// init-OK again when it has one).
    static void passArgs(WQLayer* page, engine::Array* args);
    /// The same for a page that loads again and posts its init-OK once more (a reused
    /// chapter map or fight host).
    static void reloadPage(WQLayer* page, engine::Array* args);

    /// The root scene's layer, or null.
    static MainScene* current();
    /// Observes the town's clicks and the main-quest change, then shows the home town.
    static MainScene* create();
    ~MainScene() override;
    void wqviewinit() override;

    void showShouyeScene();
    void hideShouyeScene() { hideSlot(SHOUYE); }
    void hideChapterScene() { hideSlot(CHAPTER); }
    void hideJianghuScene() { hideSlot(JIANGHU); }
    void hideShopUI() { hideSlot(SHOP); }
    void hideHuodongScene() { hideSlot(HUODONG); }
    void hideLilianScene() { hideSlot(LILIAN); }
    /// Removes the secret-manual page and its background.
    void hideMiJiUI();
    void showMijiBG();
    void removeMijiBG();
    void setMijiBGVisible(bool visible);

    /// Clears every slot except `keep` (null keeps none).
    void cleanAllScene(engine::Node* keep);

    void showShopUI(int tab);
    void showHuodongScene(int eventId);
    void showLilianScene(int eventId);
    void showChapterScene(int chapterId);
    void showMiJiUI(int tab, bool flag);
    /// Selects tool-bar button 3 and opens the fight host for a PvE round.
    void showJianghuScene(int type, engine::Array* roundArray, engine::SelCallFuncO selector = nullptr,
                          engine::Object* extra = nullptr);
    /// Opens the fight host for any fight type; `callingLayer` is hidden once it shows.
    void directShowJianghuScene(WQLayer* callingLayer, int type, engine::Array* data, engine::Object* target,
                                engine::SelCallFuncO selector, engine::Object* extra);
    void backFromJiangHuScene();
    /// Enters PvE from the saved progress.
    void goJiangHu();
    void goJieYuan(bool a, bool b);
    void goJingjichang();
    void goChuangGuan();

    /// The music of a fight type: 0 and 4 "pve", 2 "tongtianta", any other "pvp".
    [[nodiscard]] static const char* fightMusic(int type);

    [[nodiscard]] WQLayer* getSlot(Slot slot) const { return m_slots[slot].get(); }
    [[nodiscard]] WQImage* getMijiBG() const { return m_mijiBG.get(); }
    /// True while a page of `slot` waits for its init-OK.
    [[nodiscard]] bool isPreparing(Slot slot) const;

private:
    MainScene() = default;
    struct Preparing {
        RetainPtr<PageHandshake> handshake;
        RetainPtr<WQLayer> page;  // held while detached
    };

    void hideSlot(Slot slot);
    /// Drops what the slot is preparing (its detached page released).
    void dropPreparing(Slot slot);
    /// Starts the handshake of `slot` for `page` (created by `make` after the observer is in).
    void prepare(Slot slot, const std::string& initOk, WQLayer* (*make)(MainScene*, engine::Array*),
                 engine::Array* args, void (MainScene::*ready)());
    void giveUp(Slot slot);
    void onShopReady();
    void onHuodongReady();
    void onLilianReady();
    void onChapterReady();
    void onMiJiReady();
    void onJianghuReady();
    void onDirectJianghuReady();
    void attachPrepared(Slot slot);
    void createJiangHuScene(engine::Array* roundArray);
    /// Prepares the fight host, made the first time and reused after, and gives it the fight.
    void prepareFightHost(int type, engine::Array* data, engine::Object* extra, void (MainScene::*ready)());
    static void startFightMoveIn(WQLayer* host);
    /// A fight that failed before it showed is given up: mask down, calling layer back.
    void onFightDataFailed(engine::Object* event);

    void onClickJiangHu(engine::Object* event);
    void onClickQiangQin(engine::Object* event);
    void onClickMiJi(engine::Object* event);
    void onClickLilian(engine::Object* event);
    void onClickChuangGuan(engine::Object* event);
    void onClickBiWu(engine::Object* event);
    void onClickJingJi(engine::Object* event);
    void onQuestMainChanged(engine::Object* event);

    std::array<engine::WeakRef<WQLayer>, kSlotCount> m_slots;
    std::array<Preparing, kSlotCount> m_preparing;
    engine::WeakRef<WQImage> m_mijiBG;
    engine::WeakRef<WQLayer> m_callingLayer;
    int m_directFightType = 0;
    engine::WeakRef<engine::Object> m_fightTarget;  // the opener's callback of a direct fight
    engine::SelCallFuncO m_fightSelector = nullptr;
};
