/*
 * Builds the lost-fight popup and routes its two choices to callbacks supplied by the opener.
 * create stores each target, selector and data triple in a container the popup keeps until it is
 * destroyed. The compare button fires one container and leaves the popup open. The attack button
 * and the back key both go through returnHandler, which fires the other container and then has
 * FightServices hide the popup.
 */
#include "pve/JianghuLoseDialog.h"

#include "core/DesignSize.h"
#include "core/TextManager.h"
#include "core/WQCallbackContainer.h"
#include "pve/FightServices.h"
#include "ui/ResLabel.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"

namespace {
constexpr int kExperience = 31;
constexpr int kCoins = 1;
}  // namespace

JianghuLoseDialog* JianghuLoseDialog::create(const std::string& text, engine::Object* attackTarget,
                                             engine::SelCallFuncO attackSelector, engine::Object* attackData,
                                             engine::Object* compareTarget, engine::SelCallFuncO compareSelector,
                                             engine::Object* compareData) {
    auto* popup = new JianghuLoseDialog();
    popup->m_text = text;
    // Each container is retained because the popup uses it long after create has returned; the
    // destructor gives both references back.
    popup->m_attack = WQCallbackContainer::create();
    popup->m_attack->retain();
    popup->m_attack->setCallBackFunc(attackTarget, attackSelector, attackData);
    popup->m_compare = WQCallbackContainer::create();
    popup->m_compare->retain();
    popup->m_compare->setCallBackFunc(compareTarget, compareSelector, compareData);
    popup->initType(0, true);
    return finishCreate(popup);
}

JianghuLoseDialog::~JianghuLoseDialog() {
    engine::safeRelease(m_attack);
    engine::safeRelease(m_compare);
}

void JianghuLoseDialog::wqviewinit() {
    setNeedClose(true);
    setTitle(TextManager::getInstance()->getTextByTid("tqd_445"));
    m_picture = WQImage::create("shibai.png");
    // If the picture can't be created the popup simply goes without it. Half of the width left
    // over goes on each side, so a picture of another size stays centred.
    if (m_picture) {
        m_picture->setxas3((design_size::kWidth - m_picture->getwidth()) / 2);
        m_picture->setyas3(170);
        addChild(m_picture);
    }
    m_expLabel = ResLabel::create(kExperience, 24);
    m_expLabel->setText("+0");
    m_expLabel->setTextColor(TextFieldManager::BLACK_TEXT_COLOR);
    m_expLabel->setxas3(150);
    m_expLabel->setyas3(360);
    addChild(m_expLabel);
    m_coinLabel = ResLabel::create(kCoins, 24);
    m_coinLabel->setText("+0");
    m_coinLabel->setTextColor(TextFieldManager::BLACK_TEXT_COLOR);
    m_coinLabel->setxas3(360);
    m_coinLabel->setyas3(360);
    addChild(m_coinLabel);

    m_compareButton = WQButton::create("btn_compareform_0.png");
    m_compareButton->setxas3(getLeftButtonX());
    m_compareButton->setyas3(getBottomButtonPosY());
    m_compareButton->addTargetWithActionForControlEvents(this, engine::controlSelector(&JianghuLoseDialog::onCompare),
                                                         engine::ControlEvent::kTouchUpInside);
    addChild(m_compareButton);
    m_attackButton = WQButton::create("btn_zaicijingong_0.png");
    m_attackButton->setName("zaicijingong");
    m_attackButton->setxas3(getRightButtonX());
    m_attackButton->setyas3(getBottomButtonPosY());
    m_attackButton->addTargetWithActionForControlEvents(this, engine::controlSelector(&JianghuLoseDialog::onAttack),
                                                        engine::ControlEvent::kTouchUpInside);
    addChild(m_attackButton);
    // keyBackClicked depends on this: the layer has to be enabled for key events before the back
    // key can reach it.
    setKeypadEnabled(true);
}

// Does nothing unless both a target and a selector are set. Target and data are held for the
// length of the call, since the callback may drop the last other reference to either of them.
void JianghuLoseDialog::call(WQCallbackContainer* container) {
    engine::Object* target = container->getCallbackTarget();
    engine::SelCallFuncO selector = container->getCallbackSelector();
    if (!target || !selector) return;
    engine::RetainGuard keepTarget(target);
    engine::Object* data = container->callbackObject();
    engine::RetainGuard keepData(data);
    (target->*selector)(data);
}

void JianghuLoseDialog::onAttack(engine::Object* /*sender*/, engine::ControlEvents /*event*/) { returnHandler(); }

void JianghuLoseDialog::onCompare(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    // The callback may remove the popup, and with it m_compare, so the popup is kept alive until
    // the call has returned.
    engine::RetainGuard keep(this);
    call(m_compare);
}

// The attack callback runs first and the popup is hidden afterwards, even when no callback was
// set. The guard keeps this object valid through both steps, either of which may release it.
void JianghuLoseDialog::returnHandler() {
    engine::RetainGuard keep(this);
    call(m_attack);
    FightServices::hideLoseDialog();
}

void JianghuLoseDialog::keyBackClicked() { returnHandler(); }
