/*
 * Draws one reward of the wheel and its states. wqviewinit() resolves the reward into a detail
 * object and a caption, and iconData() turns that into what the icon is made from, both for the
 * fixed icon and for the three after-image copies. The marks are children stacked above the icon:
 * the mask at 2, the selected mark at 3, the copies at 4.
 */
#include "pve/SingleChoujiangSlot.h"

#include <string>

#include "data/ResourceType.h"
#include "data/SysBookInfo.h"
#include "data/SysCardInfo.h"
#include "data/UserResourceData.h"
#include "engine/base/Value.h"
#include "managers/SysDataConfig.h"
#include "pve/TowerLinks.h"
#include "pve/TowerText.h"
#include "ui/CardGridSlot.h"
#include "ui/MaskImage.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {
constexpr int kCardType = 5;
constexpr int kFragmentType = 10;

bool isResourceType(int type) { return type == 2 || type == 24 || type == 26; }

// The icon comes from the maker registered with CardGridSlot; without data or a maker the result
// is null, which callers must handle.
WQLayer* makeIcon(engine::Object* data) {
    CardGridSlot::Maker maker = CardGridSlot::getMaker();
    WQLayer* icon = data && maker ? maker(data) : nullptr;
    if (auto* cell = dynamic_cast<CardGridSlot*>(icon)) cell->setneedEvent(false);
    return icon;
}
}  // namespace

SingleChoujiangSlot* SingleChoujiangSlot::create(UserResourceData* reward) {
    auto* slot = new SingleChoujiangSlot();
    // Set before finishCreate(), as wqviewinit() gives a cell without a reward its size and
    // nothing else.
    slot->m_reward.reset(reward);
    return finishCreate(slot);
}

engine::Object* SingleChoujiangSlot::iconData() const {
    if (!m_reward) return nullptr;
    const int type = m_reward->getType();
    // Resource types are drawn from the type number alone. Other types use m_detail, which stays
    // null for a type wqviewinit() does not resolve.
    if (isResourceType(type)) return engine::Integer::create(type);
    return m_detail.get();
}

void SingleChoujiangSlot::wqviewinit() {
    SetRealSize({kSide, kSide});
    if (!m_reward) return;
    const int type = m_reward->getType();
    std::string caption;
    if (type == kCardType) {
        SysCardInfo* card = SysDataConfig::getSysCardInfo(m_reward->getId());
        m_detail.reset(card);
        if (card) caption = card->getName();
    } else if (type == kFragmentType) {
        m_detail.reset(SysBookPartInfo::create(m_reward->getId(), m_reward->getExtra()));
        // The extra value counts from 0 and the caption from 1: extra 0 shows the card's name
        // followed by 1.
        if (const SysCardInfo* card = SysDataConfig::getSysCardInfo(m_reward->getId()))
            caption = card->getName() + std::to_string(m_reward->getExtra() + 1);
    } else if (isResourceType(type)) {
        caption = ResourceType::getResName(type) + " x" + std::to_string(m_reward->getAmount());
    }
    // Must come after the branches above, since iconData() reads the m_detail they set.
    m_icon = makeIcon(iconData());
    if (m_icon) addChild(m_icon);
    // A long name is written smaller rather than cut.
    constexpr std::size_t kLongCaption = 13;
    // size() counts bytes, not characters: five three-byte UTF-8 characters make 15 and already
    // get font size 14.
    WQLabel* label = tower_text::plain(126, 20, caption, caption.size() > kLongCaption ? 14 : 18, -16, 100);
    label->sethAlign(engine::TextHAlignment::Center);
    addChild(label);
}

void SingleChoujiangSlot::setselected(bool selected) {
    if (selected == m_selected) return;
    m_selected = selected;
    if (!m_mark && selected) {
        m_mark = WQImage::create("formationicon00047.png");
        if (m_mark) {
            m_mark->setxas3(-4);
            m_mark->setyas3(-4);
            addChild(m_mark, 3);
        }
    }
    if (m_mark) m_mark->setVisible(selected);
}

void SingleChoujiangSlot::setGiveUp() {
    if (m_giveUp) return;
    m_giveUp = MaskImage::create("cardmask.png", 90, 90, 0.6f, false);
    if (!m_giveUp) return;
    addChild(m_giveUp, 2);
    m_giveUp->setxas3(3);
    m_giveUp->setyas3(3);
    m_giveUp->enableLock(false);
}

void SingleChoujiangSlot::startCanyingEffectSelect() {
    if (isPlayingCanying()) return;
    engine::Object* data = iconData();
    for (auto& copy : m_copies) {
        copy = makeIcon(data);
        if (!copy) {
            // Nothing to draw the after-image with: the cell is simply selected.
            for (auto*& made : m_copies) {
                // Copies made earlier are in the array as holders, so removing a holder takes its
                // copy with it.
                if (made) made->removeFromParentAndCleanup(true);
                made = nullptr;
            }
            setselected(true);
            return;
        }
        // Each copy hangs in a holder at the icon's centre, so that it grows about that centre.
        WQLayer* holder = WQLayer::create();
        // The holder's 47.5 and the copy's -47.5 cancel out across the cell.
        holder->setxas3(kSide / 2);
        holder->setyas3(kSide / 2);
        copy->setxas3(-kSide / 2);
        copy->setyas3(-kSide / 2);
        holder->addChild(copy);
        addChild(holder, 4);
        copy = holder;
    }
    TowerLinks::playAfterImage(m_copies[0], m_copies[1], m_copies[2], nullptr, nullptr, this,
                               engine::callfuncO(&SingleChoujiangSlot::onCanyingEnd));
}

void SingleChoujiangSlot::onCanyingEnd(engine::Object* /*object*/) {
    engine::RetainGuard keep(this);
    // Clearing the pointers also makes isPlayingCanying() false, so the effect can be started
    // again.
    for (auto*& copy : m_copies) {
        if (copy) copy->removeFromParentAndCleanup(true);
        copy = nullptr;
    }
    setselected(true);
}
