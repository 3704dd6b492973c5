/*
 * Shows result texts in a list that grows by one row per timer tick. setData stores the lines,
 * builds a list around a content layer sized for all of them, adds the first row at once and
 * starts the timer. onTimer adds the others through showOneItem and stops once m_shown has reached
 * the count. The popup retains the content layer, which therefore outlives each list, while the
 * list and the button are held by the node tree alone.
 */
#include "pve/AutoAttackResultUI.h"

#include "core/ArrayFactory.h"
#include "core/DesignSize.h"
#include "core/TextManager.h"
#include "core/WQCallbackContainer.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "ui/List.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"
#include "ui/WQScale9Image.h"

namespace {
// A row takes 115 with its gap, so four lines (460) are already taller than the list.
constexpr int kListHeight = 430;
constexpr int kListTopBelowBackground = 100;
}  // namespace

AutoAttackResultItem* AutoAttackResultItem::create() { return finishCreate(new AutoAttackResultItem()); }

void AutoAttackResultItem::wqviewinit() {
    m_background = WQScale9Image::createScaleImage("scale_bg_1", WIDTH, HEIGHT);
    if (m_background) {
        addChild(m_background);
        m_background->setxas3(0);
        m_background->setyas3(0);
    }
    // Boxes as wide as the line leaves beside its margin, so that long texts wrap inside it.
    const float box = WIDTH - 2 * 25;
    m_title = TextFieldManager::createCommonText(box, 32, "", TextFieldManager::DEFAULT_FONT, 22,
                                                 TextFieldManager::BLACK_TEXT_COLOR);
    m_title->sethAlign(engine::TextHAlignment::Left);
    m_title->setxas3(25);
    m_title->setyas3(15);
    addChild(m_title);
    // The title ends at 15 + 32 = 47 and this text at 50 + 52 = 102, so both stay inside the row's
    // 110.
    m_text = TextFieldManager::createCommonText(box, 52, "", TextFieldManager::DEFAULT_FONT, 22,
                                                TextFieldManager::BLACK_TEXT_COLOR);
    m_text->sethAlign(engine::TextHAlignment::Left);
    m_text->setvAlign(engine::TextVAlignment::Top);
    m_text->setxas3(25);
    m_text->setyas3(50);
    addChild(m_text);
}

void AutoAttackResultItem::setData(int index, const std::string& text, bool last) {
    TextManager* texts = TextManager::getInstance();
    // Index 0 is labelled 1. A single line is also the last one and gets the text without a
    // number.
    m_title->setString(last ? texts->getTextByTid("tqd_575") : texts->getTextByTid("tqd_576", index + 1));
    m_text->setString(text);
}

AutoAttackResultUI* AutoAttackResultUI::create(engine::Object* target, engine::SelCallFuncO selector,
                                               engine::Object* data) {
    auto* popup = new AutoAttackResultUI();
    popup->m_callback = WQCallbackContainer::create();
    // This reference is the one the destructor releases; setData and onOK rely on the holder being
    // there.
    popup->m_callback->retain();
    popup->m_callback->setCallBackFunc(target, selector, data);
    popup->initType(0, true);
    return finishCreate(popup);
}

AutoAttackResultUI::~AutoAttackResultUI() {
    engine::safeRelease(m_callback);
    engine::safeRelease(m_content);
}

void AutoAttackResultUI::wqviewinit() { setTitle(TextManager::getInstance()->getTextByTid("tqd_577")); }

void AutoAttackResultUI::setData(engine::Array* lines, engine::Object* target, engine::SelCallFuncO selector,
                                 engine::Object* data) {
    m_callback->setCallBackFunc(target, selector, data);
    if (m_list) {
        m_list->removeFromParentAndCleanup(true);
        m_list = nullptr;
    }
    setVisible(true);
    // A null array becomes an empty one, so the count below is 0 and no row is added.
    m_lines.reset(lines ? lines : engine::Array::create());
    // Made once and reused: the popup's own reference keeps the layer alive when the list around
    // it is removed above.
    if (!m_content) {
        m_content = WQLayer::create();
        m_content->retain();
    }
    m_content->removeAllChildrenWithCleanup(true);
    const int count = static_cast<int>(m_lines->count());
    // Each row counts with its gap, the last one too: 3 lines give 3 * 115 = 345.
    const float height = static_cast<float>(count * (AutoAttackResultItem::HEIGHT + kLineGap));
    m_content->setContentSize({static_cast<float>(AutoAttackResultItem::WIDTH), height});
    m_list = List::create(m_content, AutoAttackResultItem::WIDTH, kListHeight, 0, 0, m_content->getContentSize(),
                          nullptr, nullptr, false, true);
    m_list->setxas3((design_size::kWidth - AutoAttackResultItem::WIDTH) / 2.0f);
    // Without a background 45 is taken as its top, which puts the list at 145.
    const float backgroundTop = getBackground() ? getBackground()->getyas3() : 45;
    m_list->setyas3(backgroundTop + kListTopBelowBackground);
    addChild(m_list);
    m_shown = 0;
    showOneItem();
    if (!m_ok) {
        m_ok = WQButton::create("btn_queding_0.png");
        m_ok->setName("autoattack_ok");
        m_ok->setxas3(getCenterButtonX());
        m_ok->setyas3(getBottomButtonPosY());
        m_ok->addTargetWithActionForControlEvents(this, engine::controlSelector(&AutoAttackResultUI::onOK),
                                                  engine::ControlEvent::kTouchUpInside);
        addChild(m_ok);
    }
    // Cancels the timer of an earlier call, so that one schedule runs for the new lines.
    stopTimer();
    schedule(&AutoAttackResultUI::onTimer, kLineSeconds);
    m_timerRunning = true;
}

void AutoAttackResultUI::showOneItem() {
    const int count = m_lines ? static_cast<int>(m_lines->count()) : 0;
    // Covers an empty list as well as one shown to its end, and so bounds the index used below.
    if (count == 0 || m_shown > count - 1) return;
    AutoAttackResultItem* item = AutoAttackResultItem::create();
    m_content->addChild(item);
    // The content is only as tall as its lines: its top-left corner by engine position.
    const float top = static_cast<float>((AutoAttackResultItem::HEIGHT + kLineGap) * m_shown);
    item->setPosition(0, m_content->getContentSize().height - top);
    item->setData(m_shown, ArrayFactory::getChar(m_lines.get(), m_shown), m_shown + 1 == count);
    ++m_shown;
}

void AutoAttackResultUI::onTimer(float /*dt*/) {
    const int count = m_lines ? static_cast<int>(m_lines->count()) : 0;
    // Checked before adding, so the timer ends one tick after the last line: 3 lines are complete
    // at 1.0 s and it stops at 1.5 s.
    if (m_shown > count - 1) {
        stopTimer();
        return;
    }
    showOneItem();
}

void AutoAttackResultUI::stopTimer() {
    unschedule(&AutoAttackResultUI::onTimer);
    m_timerRunning = false;
}

void AutoAttackResultUI::onOK(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    // The callback may drop the popup, its target or the data; the guards here and below keep all
    // three until it returns.
    engine::RetainGuard keep(this);
    stopTimer();
    engine::Object* target = m_callback->getCallbackTarget();
    engine::SelCallFuncO selector = m_callback->getCallbackSelector();
    if (!target || !selector) return;
    engine::RetainGuard keepTarget(target);
    engine::Object* data = m_callback->callbackObject();
    engine::RetainGuard keepData(data);
    (target->*selector)(data);
}
