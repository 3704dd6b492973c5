/*
 * Turns a card-like data object into a square icon cell in two stages. The view setup resolves the
 * data once into a frame name, an icon name and a sheet group, then draws the frame and hooks up
 * the tap. The icon layer follows in sheetLoaded, reached through the sheet loader or called
 * directly when the group has no sheet. m_iconLayer doubles as the marker that this second stage
 * has run: it blocks a second build and tells setCallback whether to fire at once.
 */
#include "cards/BaseCardSlot.h"

#include <set>

#include "cards/CardArt.h"
#include "core/WQCallbackContainer.h"
#include "core/WQEvent.h"
#include "data/ResourceType.h"
#include "data/SysBookInfo.h"
#include "data/SysCardInfo.h"
#include "data/SysShopCardInfo.h"
#include "data/SysShopItemInfo.h"
#include "data/UserCardInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "managers/SysDataConfig.h"
#include "ui/MaskImage.h"
#include "ui/ResLoader.h"
#include "ui/WQImage.h"

namespace {

const std::string kShopFrame = "hero_icon_bg_1";

/// False for a group without a sheet, logged once per group: every cell of such data would
/// say it again, and so would the sheet cache at each load.
bool sheetExists(const std::string& group) {
    // Remembers only the groups whose sheet was not found, so an existing sheet is looked up again
    // on each call, while a missing one is not retried during the run.
    static std::set<std::string> missing;
    if (missing.count(group)) return false;
    if (engine::FileUtils::getInstance()->isFileExist(ResLoader::pathForGroup(group))) return true;
    missing.insert(group);
    engine::log("BaseCardSlot: no sprite sheet %s; such cells show no icon", ResLoader::pathForGroup(group).c_str());
    return false;
}

}  // namespace

BaseCardSlot::BaseCardSlot(engine::Object* data) {
    engine::assignRetained(m_data, data);
    // The container has to exist before the view is set up: sheetLoaded calls through it without a
    // null check, and wqviewinit can reach sheetLoaded directly. The retain is balanced in the
    // destructor.
    m_callback = WQCallbackContainer::create();
    m_callback->retain();
}

BaseCardSlot* BaseCardSlot::create(engine::Object* data) { return finishCreate(new BaseCardSlot(data)); }

WQLayer* BaseCardSlot::makeGridCell(engine::Object* card) { return create(card); }

BaseCardSlot::~BaseCardSlot() {
    wqEnableTouch(false);
    engine::safeRelease(m_data);
    engine::safeRelease(m_callback);
}

// Tries the kinds of data in turn, and the first match decides. A card row and an owned card share
// the first branch through cardRow.
BaseCardSlot::Look BaseCardSlot::lookOf(const engine::Object* data) {
    if (const SysCardInfo* row = card_art::cardRow(data))
        return {card_art::rarityFrame(row->getRarelevel()), row->getIconid(),
                ResourceType::getResTextureFileName(row->getCardtype())};
    // The group is built from the card's own location name: "other" would give the group
    // "othericon".
    if (const auto* shopCard = engine::as<SysShopCardInfo>(data))
        return {kShopFrame, shopCard->getIconid(), shopCard->getReslocate() + "icon"};
    if (const auto* shopItem = engine::as<SysShopItemInfo>(data))
        return {kShopFrame, shopItem->getIconid(), ResourceType::getResTextureFileName(shopItem->getPointres())};
    // A fragment takes its frame level and icon from the book it belongs to. If that book is not
    // found, the names stay empty but the group is kept.
    if (const auto* part = engine::as<SysBookPartInfo>(data)) {
        if (const auto* book = engine::as<SysBookInfo>(SysDataConfig::getSysCardInfo(part->getBookId())))
            return {card_art::rarityFrame(book->getRarelevel()), book->getParticonid(), "othericon"};
        return {"", "", "othericon"};
    }
    if (const auto* type = engine::as<engine::Integer>(data))
        return {kShopFrame, ResourceType::getResTextureName(type->getValue()),
                ResourceType::getResTextureFileName(type->getValue())};
    // Empty frame and icon names make the cell skip both pictures, so that only the icon's backing
    // is drawn.
    return {"", "", NO_GROUP};
}

void BaseCardSlot::wqviewinit() {
    const Look look = lookOf(m_data);
    m_frameName = look.frame;
    m_iconName = look.icon;
    m_group = look.group.empty() ? NO_GROUP : look.group;

    // An empty name and a picture that cannot be created both end in the else branch, so the cell
    // gets a real size in either case.
    if (WQImage* frame = m_frameName.empty() ? nullptr : WQImage::create(m_frameName)) {
        frame->setxas3(0);
        frame->setyas3(0);
        addChild(frame, 1);
        SetRealSize(frame->getContentSize());
    } else {
        SetRealSize({kWidth, kWidth});
    }
    // A cell whose events are off at this point gets its listener later, from setneedEvent.
    if (m_needEvent) addTargetWithActionForControlEvents(this, engine::callfuncO(&BaseCardSlot::onTapped));

    if (sheetExists(m_group))
        ResLoader::create()->load(m_group, this, engine::callfuncO(&BaseCardSlot::sheetLoaded));
    else
        sheetLoaded(nullptr);
}

void BaseCardSlot::sheetLoaded(engine::Object* /*path*/) {
    // A second notice would stack another icon layer on the cell and run the callback again.
    if (m_iconLayer) return;
    m_iconLayer = WQLayer::create();
    m_iconLayer->setxas3(kIconInset);
    m_iconLayer->setyas3(kIconInset);
    if (WQImage* back = WQImage::create("hero_icon_bg_back.png")) {
        back->setxas3(-1);
        back->setyas3(-1);
        back->setalpha(0.6f);
        m_iconLayer->addChild(back);
    }
    if (WQImage* icon = m_iconName.empty() ? nullptr : WQImage::create(m_iconName)) {
        // Stretches the icon to 89 x 89 whatever its own size: a picture 178 wide is scaled by 0.5
        // across.
        card_art::showAt(icon, 0, 0, kIconSide, kIconSide);
        m_iconLayer->addChild(icon);
    }
    addChild(m_iconLayer, 0);
    // Runs after the layer is attached, so the callback's target can already read getIconLayer.
    m_callback->useCallback(nullptr);
}

void BaseCardSlot::setselected(bool selected) {
    // Without this test a repeated true would overwrite the two pointers and leave the earlier
    // mask and tick on the cell with nothing to remove them by.
    if (selected == m_selected) return;
    m_selected = selected;
    if (!selected) {
        if (m_selectMask) m_selectMask->removeFromParent();
        if (m_selectTick) m_selectTick->removeFromParent();
        m_selectMask = nullptr;
        m_selectTick = nullptr;
        return;
    }
    m_selectMask = MaskImage::create("cardmask.png", 90, 90, 0.6f, false);
    if (m_selectMask) {
        m_selectMask->enableLock(false);  // touches pass through to the cell
        m_selectMask->setxas3(kIconInset);
        m_selectMask->setyas3(kIconInset);
        addChild(m_selectMask, 3);
    }
    m_selectTick = WQImage::create("card_sel.png");
    if (m_selectTick) {
        m_selectTick->setxas3(70);
        m_selectTick->setyas3(0);
        addChild(m_selectTick, 4);
    }
}

void BaseCardSlot::setSel(bool on) { card_art::setSelectedRim(this, m_highlight, on); }

void BaseCardSlot::setneedEvent(bool needEvent) {
    m_needEvent = needEvent;
    // The touch test avoids registering onTapped again on a cell that already takes touches.
    // Switching events off leaves the listener in place, and onTapped checks the flag instead.
    if (needEvent && !isWQTouchEnabled())
        addTargetWithActionForControlEvents(this, engine::callfuncO(&BaseCardSlot::onTapped));
}

void BaseCardSlot::setCallback(engine::Object* target, engine::SelCallFuncO selector) {
    m_callback->setCallBackFunc(target, selector, nullptr);
    // Sheets load within the call, so the icon is usually there already.
    if (m_iconLayer) m_callback->useCallback(nullptr);
}

void BaseCardSlot::onTapped(engine::Object* /*sender*/) {
    if (!m_needEvent) return;
    WQEvent::dispatchEvent(WQEvent::create(TOUCHED, engine::Array::createWith({this})));
}
