/*
 * Draws two list rows for a tower layer, one that can be entered and one that only describes the
 * layer. Both put up their fixed texts in wqviewinit and ask PveDataLoader for the boss, whose
 * picture and defence figures are added in onBossLoaded. In the first row the callback also
 * attaches the enter button, so the button has to exist before the load starts. A press checks the
 * lock, the opening flag and the used entries in turn, then posts an event with the layer id.
 * Nothing is sent to the server from here.
 */
#include "pve/ZuduiTowerSlot.h"

#include <string>

#include "core/GlobalData.h"
#include "core/events/ChuangGuanEvent.h"
#include "data/SysBossInfo.h"
#include "data/SysTowerLayerInfo.h"
#include "data/UserData.h"
#include "data/UserTowerData.h"
#include "data/UserTowerInfo.h"
#include "data/UserTowerLimitInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "managers/PveDataLoader.h"
#include "pve/TowerRules.h"
#include "pve/TowerText.h"
#include "ui/BattleNumberBar.h"
#include "ui/CommonTitleBgUI.h"
#include "ui/ImageSlot.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"

namespace {
using tower_text::styled;
using tower_text::text;

constexpr unsigned int kRed = 0xff0000;

// A colour of 0 means "keep the style's own", so black cannot be asked for through `rgb`.
WQLabel* fitted(const std::string& content, const char* style, float x, float y, unsigned int rgb = 0,
                float width = 480) {
    WQLabel* label = styled(width, 30, content, style, x, y);
    if (rgb) label->setColor(rgb);
    return label;
}
}  // namespace

// wqviewinit reads the layer, the flag and the figure, so all three are stored before finishCreate
// gets the slot.
ZuduiTowerSlot* ZuduiTowerSlot::create(SysTowerLayerInfo* layer, bool open, int figure) {
    auto* slot = new ZuduiTowerSlot();
    slot->m_layer.reset(layer);
    slot->m_open = open;
    slot->m_figure = figure;
    return finishCreate(slot);
}

// 0 stands for a slot built without a layer.
int ZuduiTowerSlot::getLayerId() const { return m_layer ? m_layer->getId() : 0; }

void ZuduiTowerSlot::wqviewinit() {
    createBG(kWidth, kHeight);
    SetRealSize({kWidth, kHeight});
    if (!m_layer) return;
    const UserData* user = GlobalData::user;
    const UserTowerData* towers = user ? user->getUserTowerData() : nullptr;
    // The lock is looked up on another tower: the one this layer names as its condition. With no
    // user, no tower data or no row for that tower, `needed` is null and the layer stays locked.
    const UserTowerInfo* needed = towers ? towers->getUserTowerInfo(m_layer->getUnlocktowerid()) : nullptr;
    m_unlocked = needed && needed->getInt6() == 1;

    // Layer names are longer than tower names: the lock mark goes to the right.
    addChild(styled(380, 40, m_layer->getName(), "subpaneltitle", 12, 10));
    if (!m_unlocked) addChild(styled(150, 30, text("tqd_485"), "subpanelhighlight", 440, 16));
    addChild(styled(400, 90, m_layer->getDesc(), "poptext", 150, 50, true));
    // Narrower than the other lines because the enter button stands at the same height: 70 + 335 =
    // 405, just short of the button's left edge at 410.
    addChild(fitted(text("tqd_486") + m_layer->getUnlockdesc(), "poptext", 70, 180, kRed, 335));
    addChild(fitted(text("tqd_487") + std::to_string(m_figure), "poptext", 70, 210));
    addChild(fitted(text("tqd_488") + m_layer->getRewarddesc(), "poptext", 70, 240));

    // The picture shows "enter" only when the layer is both unlocked and open, but the target is
    // set in either case, so a press on a closed layer still gets its explanation from
    // onEnterButton.
    m_enter = WQButton::create(m_unlocked && m_open ? "btn_enter_0.png" : "btn_unopen_0.png");
    m_enter->setName("enter_" + std::to_string(m_layer->getId()));
    m_enter->setxas3(410);
    m_enter->setyas3(180);
    m_enter->addTargetWithActionForControlEvents(this, engine::controlSelector(&ZuduiTowerSlot::onEnterButton),
                                                 engine::ControlEvent::kTouchUpInside);
    PveDataLoader loader;
    loader.loadBossData(this, m_layer->getNpcbossid(), PveDataLoader::bossCallback(&ZuduiTowerSlot::onBossLoaded));
    // The parent tells whether onBossLoaded got a boss, as that is where the button is attached.
    // Reading it here counts on the loader calling back before loadBossData returns.
    if (!m_enter->getParent())
        engine::log("ZuduiTowerSlot: no boss row %d for layer %d; the layer cannot be entered", m_layer->getNpcbossid(),
                    m_layer->getId());
}

// Without a boss the row keeps its texts but gets no picture, no defence range and no enter
// button.
void ZuduiTowerSlot::onBossLoaded(SysBossInfo* boss) {
    if (!boss) return;
    m_boss.reset(boss);
    ImageSlot* picture = ImageSlot::create(boss->getImageId(), 1);
    picture->setxas3(25);
    picture->setyas3(50);
    addChild(picture);
    BattleNumberBar* defence = BattleNumberBar::create();
    defence->setData(2, 1, boss->getMinDef(), boss->getMaxDef());
    defence->setFontSize(26);
    defence->setFontColor(TextFieldManager::DEFAULT_BLACK_TEXT_COLOR);
    defence->setxas3(153);
    defence->setyas3(135);
    addChild(defence);
    // The parent test keeps the button from being added twice should the callback run again.
    if (m_enter && !m_enter->getParent()) addChild(m_enter);
}

void ZuduiTowerSlot::onExit() {
    ScrollItemLarge::onExit();
    // m_enter is null when the row was built without a layer, as wqviewinit returns before
    // creating it.
    if (m_enter)
        m_enter->removeTargetWithActionForControlEvents(this, engine::controlSelector(&ZuduiTowerSlot::onEnterButton),
                                                        engine::ControlEvent::kTouchUpInside);
}

void ZuduiTowerSlot::onEnterButton(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    // A listener of the event may drop this row, so the guard holds it until the method has
    // returned.
    engine::RetainGuard keep(this);
    if (!m_layer) return;
    if (!m_unlocked) return tower_text::floatText(text("tqd_491"));
    if (!m_open) return tower_text::floatText(text("tqd_490"));
    const UserData* user = GlobalData::user;
    const UserTowerLimitInfo* limits =
        user && user->getUserTowerData() ? user->getUserTowerData()->getTowerLimitInfo() : nullptr;
    const int used = limits ? limits->getTeamEntriesUsed() : 0;
    // Entries used are compared with the user's allowance: with 3 allowed, 2 used passes and 3
    // used is refused. Missing limit data counts as 0 used, while a missing user is refused with
    // the same text.
    if (!user || used >= user->getZuduiTowerNum()) return tower_text::floatText(text("tqd_489"));
    WQEvent::dispatchEvent(ChuangGuanEvent::create(
        ChuangGuanEvent::ENTER_ZUDUIHALL, engine::Array::createWith({engine::Integer::create(m_layer->getId())})));
}

ZuduiLayerSlot* ZuduiLayerSlot::create(SysTowerLayerInfo* layer) {
    auto* slot = new ZuduiLayerSlot();
    slot->m_layer.reset(layer);
    return finishCreate(slot);
}

void ZuduiLayerSlot::wqviewinit() {
    addChild(CommonTitleBgUI::create(620, kHeight, 0));
    SetRealSize({620, kHeight});
    // The size is set before this return, so a row without a layer still takes its full height in
    // a list.
    if (!m_layer) return;
    WQLabel* name = styled(620, 40, m_layer->getName(), "subpaneltitle", 0, 10);
    name->sethAlign(engine::TextHAlignment::Center);
    addChild(name);
    addChild(styled(400, 90, m_layer->getDesc(), "poptext", 150, 50, true));
    PveDataLoader loader;
    loader.loadBossData(this, m_layer->getNpcbossid(), PveDataLoader::bossCallback(&ZuduiLayerSlot::onBossLoaded));
}

// A missing boss only leaves out the picture and the lines about it; name and description are
// already in place.
void ZuduiLayerSlot::onBossLoaded(SysBossInfo* boss) {
    if (!boss) return;
    m_boss.reset(boss);
    ImageSlot* picture = ImageSlot::create(boss->getImageId(), 1);
    picture->setxas3(25);
    picture->setyas3(30);
    addChild(picture);
    // The range is written as plain text, so limits of 100 and 250 follow the label as "100-250".
    addChild(tower_text::plain(
        300, 40, text("tqd_479") + std::to_string(boss->getMinDef()) + "-" + std::to_string(boss->getMaxDef()), 22, 70,
        130));
    addChild(tower_text::plain(300, 40, text("tqd_480"), 22, 70, 157));
    // Under the two lines beside the picture rather than over them.
    addChild(tower_text::plain(530, 40, boss->getSkillDesc(), 22, 70, 190));
}
