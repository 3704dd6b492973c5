/*
 * Builds a chapter's map through a chain of callbacks and answers the taps on it. setChapterId
 * asks for the chapter's row, onChapterRows for its locations and onLocationRows for the sheet
 * group; onSheetLoaded then runs initshow, which clears the scene and builds it anew from the
 * stored rows. Until then the old map stays up. Taps come back through the notification centre: a
 * location passes its position to the installed opener, while previous and next enter setChapterId
 * again.
 */
#include "pve/ChapterScene.h"

#include <string>

#include "core/ArrayFactory.h"
#include "core/GlobalData.h"
#include "core/HashMap.h"
#include "core/RootServices.h"
#include "core/TextManager.h"
#include "core/WQEvent.h"
#include "data/SysChapterInfo.h"
#include "data/SysLocalInfo.h"
#include "data/UserData.h"
#include "data/UserPVEInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "managers/PveDataLoader.h"
#include "pve/ChapterSwitchUI.h"
#include "pve/LocalItem.h"
#include "ui/MaskImage.h"
#include "ui/ResLoader.h"
#include "ui/WQImage.h"

namespace {

ChapterScene::FightOpener s_fightOpener = nullptr;

// Null while there is no user, so callers test the result before they ask it for progress.
UserPVEInfo* progress() { return GlobalData::user ? GlobalData::user->getUserPVEInfo() : nullptr; }

// The three event handlers end with this: each gives up one reference to the event it received,
// after its last use of the payload.
void releaseIfGiven(engine::Object* object) {
    if (object) object->release();
}

}  // namespace

void ChapterScene::setFightOpener(FightOpener opener) { s_fightOpener = opener; }

ChapterScene::ChapterScene() : m_loader(std::make_unique<PveDataLoader>()) {}

ChapterScene* ChapterScene::create() { return finishCreate(new ChapterScene()); }

// The observers were registered with this as their target, so they must go before the scene does.
ChapterScene::~ChapterScene() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

void ChapterScene::wqviewinit() {}

void ChapterScene::setChapterId(int chapterId) {
    engine::RetainGuard guard(this);
    // The id travels with the request as the callback's data, and onChapterRows reads it back as
    // element 0.
    m_loader->loadChapterData(this, PveDataLoader::chapterCallback(&ChapterScene::onChapterRows),
                              engine::Array::createWith({engine::Integer::create(chapterId)}));
}

void ChapterScene::onChapterRows(HashMap* rows, engine::Array* data) {
    const int id = ArrayFactory::getInt(data, 0);
    auto* row = rows ? engine::as<SysChapterInfo>(rows->get(id)) : nullptr;
    // Covers missing rows, an unknown id and a row of another type; m_chapterRow keeps its old
    // value.
    if (!row) {
        engine::log("ChapterScene: chapter %d has no row; the map stays as it was", id);
        return;
    }
    // From here on the new chapter counts as the current one, though the old map still shows: a
    // tap on next already starts from the new id.
    m_chapterRow.reset(row);
    m_loader->loadLocationData(this, row->getId(), PveDataLoader::rowsCallback(&ChapterScene::onLocationRows));
}

void ChapterScene::onLocationRows(HashMap* rows) {
    // Null rows become an empty table, so the chapter still gets its picture and bars.
    m_localRows.reset(rows ? rows : HashMap::create());
    m_resLoader.reset(ResLoader::create());
    m_resLoader->load("jianghu", this, engine::callfuncO(&ChapterScene::onSheetLoaded));
}

void ChapterScene::onSheetLoaded(engine::Object* /*path*/) {
    m_resLoader.reset();
    initshow();
}

// Empties the scene for a rebuild. The pointers to the picture and the switch bar are nulled with
// the removal, because the scene holds no reference of its own to either.
void ChapterScene::clear() {
    m_items.reset();
    for (engine::Node* old : {static_cast<engine::Node*>(m_picture), static_cast<engine::Node*>(m_switchBar)})
        if (old) old->removeFromParentAndCleanup(true);
    m_picture = nullptr;
    m_switchBar = nullptr;
    // The back bar goes through its own removal, so that it is made anew below.
    hideBackBar();
    // Takes what has no member pointer, such as the dimming image and the location items.
    removeAllChildrenWithCleanup(true);
}

void ChapterScene::initshow() {
    SysChapterInfo* chapter = m_chapterRow.get();
    if (!chapter) return;
    engine::RetainGuard guard(this);
    clear();
    if (MaskImage* dim = MaskImage::create("cardmask.png", 640, 960, 0.6f, false)) {
        dim->setxas3(0);
        dim->setyas3(0);
        addChild(dim);
    }
    m_picture = WQImage::create("scene/chapter/" + chapter->getBgImg() + ".png");
    // A missing picture is only logged; the locations and the bars are built all the same.
    if (m_picture) {
        m_picture->setxas3(0);
        m_picture->setyas3(0);
        addChild(m_picture);
    } else {
        engine::log("ChapterScene: chapter %d shows no picture \"%s\"", chapter->getId(), chapter->getBgImg().c_str());
    }
    const int chapterId = chapter->getId();
    const UserPVEInfo* pve = progress();
    m_items.reset(engine::Array::create());
    if (HashMap* rows = m_localRows.get()) {
        for (const auto& entry : *rows) {
            auto* row = engine::as<SysLocalInfo>(entry.value);
            // Rows of another type are skipped, so m_items can be shorter than the table.
            if (!row) continue;
            LocalItem* item = LocalItem::create();
            item->setChapterId(chapterId);
            item->setLocalInfo(row);
            item->setxas3(static_cast<float>(row->getLocalX()));
            item->setyas3(static_cast<float>(row->getLocalY()));
            addChild(item);
            // Marks the location where the progress stands in this chapter; without progress data
            // no item gets the icon.
            if (pve && pve->isCurrent(chapterId, row->getId())) item->showCombatIcon(true);
            m_items->add(item);
        }
    }
    m_switchBar = ChapterSwitchUI::create();
    m_switchBar->setyas3(95);
    addChild(m_switchBar);
    TextManager* texts = TextManager::getInstance();
    m_switchBar->setText(texts->getTextByTid("tqd_319") + std::to_string(chapterId) + texts->getTextByTid("tqd_320") +
                         chapter->getName());
    auto* centre = engine::NotificationCenter::getInstance();
    centre->addObserver(this, engine::callfuncO(&ChapterScene::onLocalClicked), LocalItem::LOCAL_CLICKED);
    centre->addObserver(this, engine::callfuncO(&ChapterScene::onPrev), ChapterSwitchUI::PREV);
    centre->addObserver(this, engine::callfuncO(&ChapterScene::onNext), ChapterSwitchUI::NEXT);
    // Posted once the items, the switch bar and the observers are in place, so a listener can use
    // them; the back bar follows.
    WQEvent::dispatchEvent(WQEvent::create(initOKEvent));
    showBackBar("zhanchang");
}

LocalItem* ChapterScene::getItem(int locationId) const {
    // m_items is empty before the first build.
    if (!m_items) return nullptr;
    for (std::size_t i = 0; i < m_items->count(); ++i) {
        auto* item = engine::as<LocalItem>(m_items->objectAt(i));
        if (item && item->getLocalInfo() && item->getLocalInfo()->getId() == locationId) return item;
    }
    return nullptr;
}

void ChapterScene::onLocalClicked(engine::Object* event) {
    // Opening a fight may take this scene down; the guard keeps it until the handler ends.
    engine::RetainGuard guard(this);
    auto* wq = engine::as<WQEvent>(event);
    engine::Array* payload = wq ? wq->getData() : nullptr;
    // A missing or empty payload reads as location 0 and goes through the same canEnter check.
    const int local = payload && payload->count() > 0 ? ArrayFactory::getInt(payload, 0) : 0;
    UserPVEInfo* pve = progress();
    if (m_chapterRow && pve) {
        const int chapter = m_chapterRow->getId();
        if (!pve->canEnter(chapter, local)) {
            RootServices::floatingMsg(TextManager::getInstance()->getTextByTid(REFUSED_TID));
        } else {
            // Set before the opener is called, so that code run by it already sees the chosen
            // chapter.
            pve->setChapterCopy(chapter);
            const bool current = pve->isCurrent(chapter, local);
            engine::Array* position = engine::Array::create();
            // The location in progress resumes from its stored values, any other starts afresh:
            // entering 2-3 while the progress stands elsewhere gives [2, 3, 1, 1, 0].
            for (int v : {chapter, local, current ? pve->getScene() : 1, current ? pve->getRound() : 1,
                          current ? pve->getInt4() : 0})
                position->add(engine::Integer::create(v));
            if (s_fightOpener)
                s_fightOpener(0, position);
            else
                engine::log("ChapterScene: no fight opener for %d-%d", chapter, local);
        }
    }
    releaseIfGiven(event);
}

void ChapterScene::onPrev(engine::Object* event) {
    engine::RetainGuard guard(this);
    const int id = m_chapterRow ? m_chapterRow->getId() : 0;
    // Chapter 1 has nothing before it, and a scene without a chapter counts as id 0; both leave
    // the map alone.
    if (id - 1 > 0) setChapterId(id - 1);
    releaseIfGiven(event);
}

void ChapterScene::onNext(engine::Object* event) {
    engine::RetainGuard guard(this);
    const int id = m_chapterRow ? m_chapterRow->getId() : 0;
    const UserPVEInfo* pve = progress();
    // The next chapter opens once its first location can be entered: from chapter 4 this asks for
    // 5-1. An id that passes here but has no row is caught in onChapterRows.
    if (m_chapterRow && pve && pve->canEnter(id + 1, 1)) setChapterId(id + 1);
    releaseIfGiven(event);
}
