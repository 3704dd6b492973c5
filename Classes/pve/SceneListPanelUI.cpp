/*
 * Runs the drop-down from which the player changes scene within a location. wqviewinit() loads the
 * layout with its buttons hidden, setData() fills in the captions and works out which scenes can
 * be entered, and a tap on the chapter button opens or closes the list. A tap on a scene closes
 * the list and passes the row's id to the JiangHuScene above this panel. The open, listed and
 * enterable fields carry the state between these calls.
 */
#include "pve/SceneListPanelUI.h"

#include "core/GlobalData.h"
#include "core/HashMap.h"
#include "core/RootServices.h"
#include "data/SysSceneInfo.h"
#include "data/UserData.h"
#include "data/UserPVEInfo.h"
#include "engine/base/Log.h"
#include "pve/JiangHuScene.h"
#include "ui/UiLayout.h"
#include "ui/WQButton.h"

namespace {
constexpr const char* kChapterBtn = "charpterBtn";

std::string sceneName(int n) { return "scene_" + std::to_string(n); }
}  // namespace

SceneListPanelUI* SceneListPanelUI::create() { return finishCreate(new SceneListPanelUI()); }

void SceneListPanelUI::wqviewinit() {
    m_layout = UiLayout::createFromFile(LAYOUT);
    if (!m_layout) return;
    m_layout->setPosition({330, 485});
    addChild(m_layout);
    for (const std::string& name : m_layout->getButtonNames()) m_layout->setCaption(name, "");
    m_layout->setTapHandler([this](const std::string& widget, const std::string& /*callback*/) {
        if (widget == kChapterBtn) {
            onChapterBtn();
            return;
        }
        // The buttons are told apart by widget name alone, scene_1 to scene_6, so the layout must
        // use these names.
        for (int n = 1; n <= kMaxScenes; ++n)
            if (widget == sceneName(n)) onSceneBtn(n);
    });
    if (WQButton* chapter = getChapterBtn()) chapter->setVisible(false);
    for (int n = 1; n <= kMaxScenes; ++n)
        if (WQButton* button = getSceneBtn(n)) {
            button->setVisible(false);
            button->setEnable(false);
        }
}

WQButton* SceneListPanelUI::getSceneBtn(int n) const {
    return m_layout && n >= 1 && n <= kMaxScenes ? m_layout->getButton(sceneName(n)) : nullptr;
}

WQButton* SceneListPanelUI::getChapterBtn() const { return m_layout ? m_layout->getButton(kChapterBtn) : nullptr; }

bool SceneListPanelUI::isSceneEnterable(int n) const { return n >= 1 && n <= kMaxScenes && m_enterable[n]; }

void SceneListPanelUI::setData(int sceneId, HashMap* sceneRows, int chapterId, int locationId) {
    // The rows are retained because onSceneBtn() looks them up again long after this call.
    m_sceneRows.reset(sceneRows);
    close();
    const UserPVEInfo* progress = GlobalData::user ? GlobalData::user->getUserPVEInfo() : nullptr;
    const auto* current = sceneRows ? engine::as<SysSceneInfo>(sceneRows->get(sceneId)) : nullptr;
    if (m_layout) m_layout->setCaption(kChapterBtn, current ? current->getName() : "");
    if (WQButton* chapter = getChapterBtn()) chapter->setVisible(true);
    const int count = sceneRows ? sceneRows->size() : 0;
    // With four rows m_listed is 4: buttons 5 and 6 get an empty caption, cannot be entered and
    // stay hidden when the list opens.
    m_listed = count < kMaxScenes ? count : kMaxScenes;
    for (int n = 1; n <= kMaxScenes; ++n) {
        const auto* row = n <= m_listed && sceneRows ? engine::as<SysSceneInfo>(sceneRows->get(n)) : nullptr;
        if (m_layout) m_layout->setCaption(sceneName(n), row ? row->getName() : "");
        // Without a progress record no scene can be entered. The player's own scene is left out as
        // well, so a tap cannot reload it.
        m_enterable[n] =
            row && n != sceneId && progress && progress->canEnterScene(chapterId, locationId, row->getId());
        if (WQButton* button = getSceneBtn(n)) {
            button->setEnable(m_enterable[n]);
            button->setVisible(false);
        }
    }
}

void SceneListPanelUI::close() {
    m_open = false;
    for (int n = 1; n <= kMaxScenes; ++n)
        if (WQButton* button = getSceneBtn(n)) {
            button->setVisible(false);
            button->setEnable(false);
        }
}

void SceneListPanelUI::onChapterBtn() {
    if (m_open) {
        close();
        return;
    }
    m_open = true;
    for (int n = 1; n <= m_listed; ++n)
        if (WQButton* button = getSceneBtn(n)) {
            button->setVisible(true);
            button->setEnable(m_enterable[n]);
        }
    if (m_layout) m_layout->playAction(OPEN_ACTION);
}

void SceneListPanelUI::onSceneBtn(int n) {
    // Keeps the panel alive until the method returns, whatever the scene change does to its
    // parents.
    engine::RetainGuard keep(this);
    // The lock is taken before the lookup and given back here only if there is nowhere to go. On
    // success this method leaves it held.
    RootServices::lockJianghuScene(true);
    close();
    const auto* row = m_sceneRows ? engine::as<SysSceneInfo>(m_sceneRows->get(n)) : nullptr;
    JiangHuScene* host = nullptr;
    // The panel may sit at any depth below the scene, so the parents are climbed until one is a
    // JiangHuScene.
    for (engine::Node* node = getParent(); node && !host; node = node->getParent())
        host = dynamic_cast<JiangHuScene*>(node);
    if (!row || row->getId() < 0 || !host) {
        engine::log("SceneListPanelUI: no scene %d to go to", n);
        RootServices::lockJianghuScene(false);
        return;
    }
    host->changeSceneFunc(row->getId());
}

void SceneListPanelUI::setBtnEnable(bool enabled) {
    // Closing first means that the list is folded when the panel is shown again.
    if (!enabled) close();
    setVisible(enabled);
    if (WQButton* chapter = getChapterBtn()) chapter->setEnable(enabled);
}
