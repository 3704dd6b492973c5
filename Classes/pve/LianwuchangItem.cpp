/*
 * Draws one training ground as a list row and reports a tap on its challenge button. setsysinfo()
 * throws away the children and builds them anew from the ground's own data and the player's record
 * in GlobalData, so a row shows the state of the moment it was built. Player data that is absent
 * counts as zero. onChallenge() posts the ground's id and leaves entering to whoever observes the
 * event.
 */
#include "pve/LianwuchangItem.h"

#include <string>

#include "core/GlobalData.h"
#include "core/WQEvent.h"
#include "data/SysLianwuchangInfo.h"
#include "data/UserData.h"
#include "data/UserLianwuchangData.h"
#include "data/UserLianwuchangInfo.h"
#include "data/UserVipInfo.h"
#include "data/UserZhuJiaoData.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "pve/TowerText.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {
using tower_text::text;

constexpr unsigned int kRed = 0xd00000;

/// A text id's text with its "%d" replaced by `value`.
std::string withNumber(const char* tid, int value) {
    std::string s = text(tid);
    const std::size_t at = s.find("%d");
    // Only the first "%d" is replaced. A text without one gets the number at its end, so "Level"
    // with 5 becomes "Level5".
    return at == std::string::npos ? s + std::to_string(value) : s.replace(at, 2, std::to_string(value));
}

WQLabel* line(float w, float h, const std::string& content, int size, float x, float y) {
    return tower_text::plain(w, h, content, size, x, y);
}
}  // namespace

LianwuchangItem* LianwuchangItem::create() { return finishCreate(new LianwuchangItem()); }

void LianwuchangItem::setsysinfo(SysLianwuchangInfo* row) {
    m_row.reset(row);
    removeAllChildrenWithCleanup(true);
    // These pointed at children just removed. m_lock stays null unless a lock reason is found
    // below, and getLockLabel() relies on that.
    m_challenge = nullptr;
    m_count = m_progress = m_lock = nullptr;
    createBG(WIDTH, HEIGHT);
    SetRealSize({WIDTH, HEIGHT});
    // A null row leaves an empty background of full size, and onChallenge() then does nothing.
    if (!row) return;
    const UserData* user = GlobalData::user;
    UserLianwuchangData* progress = user ? user->getUserLianwuchangData() : nullptr;
    const UserLianwuchangInfo* record = progress ? progress->getLianwuchanginfo(row->getId()) : nullptr;
    const int bosses = row->getBossid() ? static_cast<int>(row->getBossid()->count()) : 0;

    addChild(line(400, 32, row->getName(), 22, 20, 20));
    addChild(line(400, 32, "(" + row->makeTimeString() + ")", 18, 350, 20));
    WQLabel* desc = TextFieldManager::createEdgeCommonText(280, 80, row->getDesc());
    desc->setxas3(140);
    desc->setyas3(40);
    addChild(desc);

    // The picture lies under its frame.
    if (WQImage* picture = WQImage::create(row->getImageid() + ".png")) {
        picture->setxas3(21);
        picture->setyas3(61);
        addChild(picture);
    }
    if (WQImage* frame = WQImage::create("hero_icon_bg_6.png")) {
        frame->setxas3(20);
        frame->setyas3(60);
        addChild(frame);
    }

    m_challenge = WQButton::create("btn_tiaozhan_0.png");
    m_challenge->setName("lianwu_tiaozhan_" + std::to_string(row->getId()));
    // Keeps 30 points free at the right edge: a button 120 wide starts at 620 - 30 - 120 = 470.
    m_challenge->setxas3(WIDTH - 30 - m_challenge->getContentSize().width);
    m_challenge->setyas3(80);
    m_challenge->addTargetWithActionForControlEvents(this, engine::controlSelector(&LianwuchangItem::onChallenge),
                                                     engine::ControlEvent::kTouchUpInside);
    m_challenge->setOnlyWhereShown(true);
    addChild(m_challenge);

    m_count = line(
        300, 32,
        text("tqd_362") + std::to_string(record ? record->getInt(3) : 0) + "/" + std::to_string(row->getDaycount()), 18,
        50, 180);
    addChild(m_count);
    // Entry 4 of the record is a boss index counted from zero, hence the + 1: index 0 of five
    // bosses reads 1/5, and so does a ground without a record.
    m_progress = line(
        300, 32, text("tqd_363") + std::to_string((record ? record->getInt(4) : 0) + 1) + "/" + std::to_string(bosses),
        18, 350, 180);
    addChild(m_progress);

    // At most one reason is shown, with the VIP level tested before the hero's level: a player
    // short of both sees only the VIP line. The line is a notice, and the challenge button keeps
    // working beside it.
    if (row->getIsopenning() == 0) {
        const UserVipInfo* vip = user ? user->getUserVipInfo() : nullptr;
        const UserZhuJiaoData* hero = user ? user->getUserZhuJiaoData() : nullptr;
        std::string why;
        if ((vip ? vip->getVipLevel() : 0) < row->getViplv())
            why = withNumber("tqd_364", row->getViplv());
        else if ((hero ? hero->getLevel() : 0) < row->getUserlv())
            why = withNumber("tqd_365", row->getUserlv());
        if (!why.empty()) {
            m_lock = line(300, 80, why, 18, 140, 100);
            m_lock->setColor(kRed);
            addChild(m_lock);
        }
    }
}

void LianwuchangItem::onChallenge(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    if (!m_row) return;
    // An observer may rebuild the list and drop this row during the dispatch.
    engine::RetainGuard keep(this);
    WQEvent::dispatchEvent(
        WQEvent::create(ENTER_LIANWUCHANG, engine::Array::createWith({engine::Integer::create(m_row->getId())})));
}
