/*
 * Lets the player type a gift code, sends it to the server and shows the rewards it brings. A
 * touch on the button runs onRedeem, whose request is answered in onUseLipinMa; a granted code
 * empties the box, hands out the rewards and opens the reward list. The list's close event then
 * ends the round in onRewardListClosed, so the page listens for that event from a granted reply
 * until the close or its own destruction.
 */
#include "rewards_shop/GiftCardUseUI.h"

#include "core/CStringUtil.h"
#include "core/WQEvent.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "engine/widget/EditBox.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "rewards_shop/HuodongCommon.h"
#include "rewards_shop/HuodongLinks.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"
#include "ui/WQScale9Image.h"

namespace {
constexpr float kFrameWidth = 400, kFrameHeight = 270, kFrameTop = 170;
constexpr float kTitleWidth = 200, kTitleHeight = 50, kTitleTop = 185;
constexpr int kTitleSize = 30;
constexpr engine::Color3B kTitleColour{255, 249, 206};
constexpr engine::Color3B kTitleStroke{57, 16, 10};
constexpr float kBoxCentreX = 320, kBoxCentreY = 280;
constexpr int kBoxFont = 30;
constexpr float kRedeemTop = 330;
constexpr float kDesignHeight = 960;
}  // namespace

GiftCardUseUI* GiftCardUseUI::create() { return finishCreate(new GiftCardUseUI()); }

GiftCardUseUI::~GiftCardUseUI() {
    // The centre and the button were both given this page as their target, so both are told to
    // forget it here; a later event would otherwise call into a destroyed object.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    if (m_redeem)
        m_redeem->removeTargetWithActionForControlEvents(this, engine::controlSelector(&GiftCardUseUI::onRedeem),
                                                         engine::ControlEvent::kTouchUpInside);
}

void GiftCardUseUI::wqviewinit() {
    if (WQScale9Image* frame = WQScale9Image::createWithTexture("scale_bg_6", kFrameWidth, kFrameHeight)) {
        frame->setxas3((huodong::kDesignWidth - kFrameWidth) / 2);
        frame->setyas3(kFrameTop);
        addChild(frame);
    }
    m_title = TextFieldManager::createEdgeColorText(kTitleWidth, kTitleHeight, kTitleSize, huodong::text("tqd_344"),
                                                    kTitleColour, kTitleStroke, 2);
    m_title->sethAlign(engine::TextHAlignment::Center);
    m_title->setvAlign(engine::TextVAlignment::Center);
    m_title->setxas3((huodong::kDesignWidth - kTitleWidth) / 2);
    m_title->setyas3(kTitleTop);
    addChild(m_title);
    m_input = engine::EditBox::create(engine::Size{kBoxWidth, kBoxHeight},
                                      WQScale9Image::createWithTexture("scale_bg_1.png", kBoxWidth, kBoxHeight));
    m_input->setName("lipinma");
    m_input->setFont(TextFieldManager::DEFAULT_FONT, kBoxFont);
    m_input->setFontColor(TextFieldManager::COMMON_TEXT_COLOR);
    m_input->setPlaceHolder(huodong::text("tqd_345"));
    m_input->setPlaceholderFont(TextFieldManager::DEFAULT_FONT, kBoxFont);
    m_input->setMaxLength(kMaxCodeLength);
    m_input->setReturnType(engine::KeyboardReturnType::Done);
    m_input->setInputMode(engine::EditBoxInputMode::Any);
    // The box is placed by its centre with y counted upwards, so the distance from the top is
    // subtracted: 960 - 280 = 680. At a height of 53 it spans about 253 to 307 from the top,
    // between the title's end at 235 and the button at 330.
    m_input->setPosition(kBoxCentreX, kDesignHeight - kBoxCentreY);
    addChild(m_input);
    m_redeem = WQButton::create("btn_exchange_0.png");
    m_redeem->setName("duihuan");
    m_redeem->setxas3((huodong::kDesignWidth - m_redeem->getwidth()) / 2);
    m_redeem->setyas3(kRedeemTop);
    m_redeem->addTargetWithActionForControlEvents(this, engine::controlSelector(&GiftCardUseUI::onRedeem),
                                                  engine::ControlEvent::kTouchUpInside);
    addChild(m_redeem);
}

void GiftCardUseUI::onRedeem(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    const std::string code = m_input ? m_input->getText() : "";
    // An empty box repeats the placeholder's text as a floating message and sends nothing; other
    // input goes to the server as typed.
    if (CStringUtil::isEmptyStr(code)) return huodong::floatText(huodong::text("tqd_345"));
    huodong::send(this, HuodongHandler::USE_LIPINKA, engine::Array::createWith({engine::String::create(code)}),
                  engine::callfuncO(&GiftCardUseUI::onUseLipinMa));
}

void GiftCardUseUI::onUseLipinMa(engine::Object* data) {
    // Holds a reference until the method returns, so the page outlives its own handler even if a
    // call below drops the last other one.
    engine::RetainGuard keep(this);
    if (huodong::replaced(this, HuodongHandler::USE_LIPINKA)) return;
    const ReplyReader reply(data, HuodongHandler::USE_LIPINKA);
    // Success needs the code 0 and the reward list; the typed code stays otherwise.
    if (!reply.succeeded() || !reply.hasArray(1)) {
        engine::log("GiftCardUseUI: the code was refused (code %d, %zu elements)", reply.code(), reply.size());
        return huodong::floatFailure(reply.code());
    }
    // The box is emptied before the popup is asked for; m_textAtPopup is read back after this line
    // and so records that order.
    if (m_input) m_input->setText("");
    engine::Array* rows = huodong::giveRewards(reply.arrayAt(1));
    m_textAtPopup = m_input ? m_input->getText() : "";
    auto* centre = engine::NotificationCenter::getInstance();
    // Removing first leaves a single registration when a second code is granted while the earlier
    // list is still open. Registering before showRewardList means that a close event sent at once
    // is not missed.
    centre->removeObserver(this, HuodongLinks::REWARD_LIST_CLOSE);
    centre->addObserver(this, engine::callfuncO(&GiftCardUseUI::onRewardListClosed), HuodongLinks::REWARD_LIST_CLOSE);
    HuodongLinks::showRewardList(rows, huodong::text("tqd_346"));
}

void GiftCardUseUI::onRewardListClosed(engine::Object* event) {
    engine::RetainGuard keep(this);
    if (event) event->release();
    // The observer serves one popup; left in place, it would also react to the closing of reward
    // lists that other code opened.
    engine::NotificationCenter::getInstance()->removeObserver(this, HuodongLinks::REWARD_LIST_CLOSE);
    HuodongLinks::hideRewardList();
}
