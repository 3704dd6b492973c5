// The courtship screen's intimacy tab: the interaction confirm, ring forging, the partner-level
// table and divorce.
#include <algorithm>

#include "core/GlobalData.h"
#include "core/WQEvent.h"
#include "data/SysHunJieLevelInfo.h"
#include "data/UserData.h"
#include "data/UserXiaLvListDataInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "pvp_social/CourtshipRules.h"
#include "pvp_social/DuelRequests.h"
#include "pvp_social/QiangQinBars.h"
#include "pvp_social/QiangQinDaZaoUI.h"
#include "pvp_social/QiangQinQinMiUI.h"
#include "pvp_social/QiangQinUI.h"
#include "pvp_social/QiangQinXiaLvDengJiListUI.h"
#include "pvp_social/QiangQinXiuShuUI.h"
#include "ui/WQButton.h"

namespace {
// The names observeQinMi() subscribes to. A name must stand both here and in onQinMiEvent(), or
// its event does not reach its branch.
const std::string* const kQinMiObserved[] = {
    &QiangQinQinMiUI::DATA_INIT,  &QiangQinQinMiUI::QINMI,         &QiangQinQinMiTiShiUI::QUEDING,
    &QiangQinQinMiTiShiUI::CLOSE, &QiangQinQinMiUI::LEVELBTNCLICK, &QiangQinXiaLvDengJiListUI::CLOSE,
    &QiangQinQinMiUI::DAZAO,      &QiangQinDaZaoUI::SHENGJI,       &QiangQinDaZaoUI::CLOSE,
    &QiangQinXiuShuUI::SHIYONG,   &QiangQinXiuShuUI::CLOSE,
};

// The interaction's values in the order the server reads them.
constexpr const char* kHuDongKeys[] = {"fuuid",     "qiuid",      "xiaohaozhi", "yuanfenshuzhi",
                                       "xinshizhi", "jingyanzhi", "tongqianzhi"};

// Removes the panel if it still exists and resets the reference in either case, so a repeated
// close event has no effect.
template <class T>
void drop(engine::WeakRef<T>& ref) {
    if (T* panel = ref.get()) panel->removeFromParentAndCleanup(true);
    ref.reset();
}

/// A popup into the panel layer, above the tab, taking touches first.
template <class T>
void show(WQLayer* layer, engine::WeakRef<T>& ref, T* popup) {
    // The old popup goes before the new one is tested, so a failed creation also leaves nothing
    // open and the reference empty.
    drop(ref);
    if (!popup || !layer) return;
    popup->setxas3(0);
    popup->setyas3(0);
    layer->addChild(popup);
    popup->setTouchPriority(PopUI::kTouchPriority);
    ref.reset(popup);
}

// Reads a boxed integer. No dictionary, an unknown key or a value of another type gives 0, so
// callers need no checks of their own.
int intOf(const engine::Dictionary* values, const char* key) {
    const auto* boxed = values ? engine::as<engine::Integer>(values->get(std::string(key))) : nullptr;
    return boxed ? boxed->getValue() : 0;
}
}  // namespace

void QiangQinUI::observeQinMi() {
    auto* centre = engine::NotificationCenter::getInstance();
    for (const std::string* name : kQinMiObserved)
        centre->addObserver(this, engine::callfuncO(&QiangQinUI::onEvent), *name);
}

// For use when the layer itself is emptied: the panels are not removed here, just no longer
// referenced.
void QiangQinUI::forgetQinMiPanels() {
    m_qinmi.reset();
    m_qinmiTiShi.reset();
    m_daZao.reset();
    m_levelTable.reset();
    m_xiuShu.reset();
}

// The payload is read by position. True means that the name is handled here, also when the payload
// was unusable and nothing was sent.
bool QiangQinUI::onQinMiEvent(const std::string& name, engine::Array* data) {
    const ReplyReader payload(data, name);
    engine::Object* first = payload.at(0);
    if (name == QiangQinQinMiUI::DATA_INIT) {
        if (m_openDivorce) {
            // Cleared before the letter opens, so a later DATA_INIT, for instance after returning
            // to the tab, does not open it again.
            m_openDivorce = false;
            openDivorceLetter();
        }
    } else if (name == QiangQinQinMiUI::QINMI) {
        // The popup's arguments are the payload in its own order: three texts at 0 to 2, then
        // seven numbers at 3 to 9.
        show(getPanelLayer(), m_qinmiTiShi,
             QiangQinQinMiTiShiUI::create(payload.textAt(0), payload.textAt(1), payload.textAt(2), payload.intAt(3),
                                          payload.intAt(4), payload.intAt(5), payload.intAt(6), payload.intAt(7),
                                          payload.intAt(8), payload.intAt(9)));
    } else if (name == QiangQinQinMiTiShiUI::QUEDING) {
        drop(m_qinmiTiShi);
        const auto* values = engine::as<engine::Dictionary>(first);
        if (!values) {
            engine::log("intimacy: an interaction without its values is not sent");
            // The popup is already closed at this point, and the event still counts as handled.
            return true;
        }
        engine::Array* params = engine::Array::create();
        // Adds one number per key even if the dictionary lacks it. A skipped entry would shift
        // those after it, and the server would read them as other values.
        for (const char* key : kHuDongKeys) params->add(engine::Integer::create(intOf(values, key)));
        duel_rules::send(QiangQinReq::QINMI_HUDONG, params, this, engine::callfuncO(&QiangQinUI::onHuDong));
    } else if (name == QiangQinQinMiTiShiUI::CLOSE) {
        drop(m_qinmiTiShi);
    } else if (name == QiangQinQinMiUI::LEVELBTNCLICK) {
        show(getPanelLayer(), m_levelTable, QiangQinXiaLvDengJiListUI::create());
    } else if (name == QiangQinXiaLvDengJiListUI::CLOSE) {
        drop(m_levelTable);
    } else if (name == QiangQinQinMiUI::DAZAO) {
        // A payload that is not a couple opens nothing and leaves a forging popup that is already
        // open in place.
        if (auto* couple = engine::as<UserXiaLvListDataInfo>(first))
            show(getPanelLayer(), m_daZao, QiangQinDaZaoUI::create(couple));
    } else if (name == QiangQinDaZaoUI::SHENGJI) {
        drop(m_daZao);
        const auto* ring = engine::as<SysHunJieLevelInfo>(first);
        if (!ring) {
            engine::log("intimacy: a forging without its ring row is not sent");
            return true;
        }
        // The costs of the ring the couple has now, not of the next one.
        engine::Array* params = engine::Array::createWith({engine::Integer::create(ring->getCostXinshi()),
                                                           engine::Integer::create(ring->getCostYinliang()),
                                                           engine::Integer::create(ring->getHunjielevel())});
        duel_rules::send(QiangQinReq::DAZAO_HUNJIE, params, this, engine::callfuncO(&QiangQinUI::onHunJie));
    } else if (name == QiangQinDaZaoUI::CLOSE) {
        drop(m_daZao);
    } else if (name == QiangQinXiuShuUI::SHIYONG) {
        // No parameters are sent. The letter stays open and the count unchanged until onDivorced()
        // runs.
        duel_rules::send(QiangQinReq::SHIYONG_XIUSHU, engine::Array::create(), this,
                         engine::callfuncO(&QiangQinUI::onDivorced));
    } else if (name == QiangQinXiuShuUI::CLOSE) {
        drop(m_xiuShu);
    } else {
        return false;
    }
    return true;
}

// The panel applies the reply before the bar is refreshed. If the tab was left meanwhile, the bar
// is still refreshed but the reply goes unread.
void QiangQinUI::onHuDong(engine::Object* data) {
    engine::RetainGuard keep(this);
    if (QiangQinQinMiUI* panel = m_qinmi.get()) panel->updateHuDong(data);
    if (QiangQinTopBar* bar = getTopBar()) bar->refreshGongJi();
}

// Works like onHuDong(), with the forging reply going to the panel's ring update.
void QiangQinUI::onHunJie(engine::Object* data) {
    engine::RetainGuard keep(this);
    if (QiangQinQinMiUI* panel = m_qinmi.get()) panel->updateHunJie(data);
    if (QiangQinTopBar* bar = getTopBar()) bar->refreshGongJi();
}

// The guard keeps the screen alive while the button's callback is still running.
void QiangQinUI::onDivorceButton(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    engine::RetainGuard keep(this);
    openDivorceLetter();
}

void QiangQinUI::openDivorceLetter() { show(getPanelLayer(), m_xiuShu, QiangQinXiuShuUI::create()); }

void QiangQinUI::onDivorced(engine::Object* /*data*/) {
    engine::RetainGuard keep(this);
    // Whatever the reply holds, one letter was used and the partnership is over.
    if (UserData* user = GlobalData::user) {
        // The count stops at 0: 3 becomes 2 and 1 becomes 0, while 0 stays 0 and does not turn
        // into -1.
        user->setValue(courtship::kDivorceLetter, std::max(0, user->getValue(courtship::kDivorceLetter) - 1));
        // 0 stands for having no partner.
        user->setPartnerId(0);
    }
    m_partnerProbe = 0;
    // Moves the tab bar's state to the couples tab; the next call changes the content. Either one
    // alone would leave the two out of step.
    if (QiangQinTagBtn* tabs = getTabs()) tabs->xialvStateView();
    showXiaLvTab();
}
