/*
 * Builds a box in which the player picks a quantity with a stepper, sees the total cost and
 * confirms or cancels. The chosen count flows from the stepper through a notification into
 * m_count, which feeds both the cost text and the reply. Both buttons end in one answer step,
 * which runs the caller's callback first and then posts the close notification. The box checks the
 * player's resource only to set the stepper's upper limit; it deducts nothing itself.
 */
#include "ui/BuyItemDialog.h"

#include <algorithm>

#include "core/DesignSize.h"
#include "core/GlobalData.h"
#include "core/NullObject.h"
#include "core/TextManager.h"
#include "core/WQCallbackContainer.h"
#include "data/ResourceType.h"
#include "data/UserData.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "ui/CommonTitleBgUI.h"
#include "ui/MaskImage.h"
#include "ui/NumberSteper.h"
#include "ui/ResLabel.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {
WQLabel* promptLabel(float width, float height, const std::string& textId) {
    return TextFieldManager::createCommonText(width, height, TextManager::getInstance()->getTextByTid(textId),
                                              TextFieldManager::DEFAULT_FONT, 22, TextFieldManager::BLACK_TEXT_COLOR);
}
}  // namespace

BuyItemDialog::BuyItemDialog() { m_callback = new WQCallbackContainer(); }

BuyItemDialog::~BuyItemDialog() {
    // The stepper observer is registered with this box as its target, so it has to be gone before
    // the box is.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    engine::safeRelease(m_userData);
    engine::safeRelease(m_callback);
}

BuyItemDialog* BuyItemDialog::create(engine::Object* target, int resourceType, int unitPrice, int startCount,
                                     engine::SelCallFuncO selector, engine::Array* userData) {
    auto* box = new BuyItemDialog();
    box->m_resourceType = resourceType;
    box->m_unitPrice = unitPrice;
    box->m_startCount = startCount;
    box->m_count = startCount;
    // The callback container already exists because the constructor makes it, which lets the
    // target and selector be stored before finishCreate runs.
    box->m_callback->setCallBackFunc(target, selector, nullptr);
    engine::assignRetained(box->m_userData, userData);
    return finishCreate(box);
}

int BuyItemDialog::affordableCount(int resourceType, int unitPrice) {
    // Also keeps the division below from dividing by zero.
    if (unitPrice <= 0) return kMaxCount;
    const UserData* user = GlobalData::user;
    const int owned = user ? user->getValue(resourceType) : 0;
    // Whole units only: 250 owned at a price of 30 gives 8, and 5000 owned gives 166, cut to 99.
    // The lower bound makes the result 1 even when the player owns less than one unit's price or
    // no user is loaded, so the stepper's range is never empty.
    return std::clamp(owned / unitPrice, 1, kMaxCount);
}

std::string BuyItemDialog::getCostStr() const {
    // 99 units of a large price do not fit an int.
    const long long cost = static_cast<long long>(m_count) * m_unitPrice;
    return std::to_string(cost) + ResourceType::getResName(m_resourceType);
}

void BuyItemDialog::wqviewinit() {
    MaskImage::addScreenDim(this, design_size::kHeight);
    CommonTitleBgUI* frame = CommonTitleBgUI::create(494, 276, 70);
    frame->setxas3(73);
    frame->setyas3(342);
    addChild(frame);

    WQLabel* title = promptLabel(design_size::kWidth, 60, "ShopBuyProps");
    TextFieldManager::initTextStyle(title, "poptitle");
    title->setxas3(0);
    title->setyas3(353);
    addChild(title);

    WQLabel* quantity = promptLabel(140, 30, "tqd_253");
    TextFieldManager::initTextStyle(quantity, "poptext");
    quantity->setxas3(137);
    quantity->setyas3(416);
    addChild(quantity);

    // Created with the full range of 1 to 99; the init call below narrows it to what the player
    // can afford.
    m_stepper = NumberSteper::create(1, 1, kMaxCount, 1);
    m_stepper->setxas3(269);
    m_stepper->setyas3(409);
    addChild(m_stepper);
    // Any stepper posts this name; the count is read from this box's own stepper.
    engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&BuyItemDialog::valueChangedHandler),
                                                           NumberSteper::VALUE_CHANGED);
    m_stepper->init(m_startCount, 1, affordableCount(m_resourceType, m_unitPrice), 1);
    // Read back because the stepper may have moved the requested start into its range; the cost
    // label built below and the reply must use the value actually shown.
    m_count = m_stepper->getValue();

    WQLabel* cost = promptLabel(75, 30, "tqd_254");
    cost->setxas3(212);
    cost->setyas3(483);
    addChild(cost);

    m_costLabel = ResLabel::create(m_resourceType, 24);
    m_costLabel->setTextColor(TextFieldManager::BLACK_TEXT_COLOR);
    m_costLabel->setText(getCostStr());
    m_costLabel->setxas3(308);
    m_costLabel->setyas3(476);
    addChild(m_costLabel);

    m_okButton = WQButton::create("btn_queding_0.png");
    m_okButton->setxas3(134);
    m_okButton->setyas3(518);
    m_okButton->addTargetWithActionForControlEvents(this, engine::controlSelector(&BuyItemDialog::okHandler),
                                                    engine::ControlEvent::kTouchUpInside);
    addChild(m_okButton);
    m_cancelButton = WQButton::create("btn_quxiao_0.png");
    m_cancelButton->setxas3(349);
    m_cancelButton->setyas3(518);
    m_cancelButton->addTargetWithActionForControlEvents(this, engine::controlSelector(&BuyItemDialog::closeHandler),
                                                        engine::ControlEvent::kTouchUpInside);
    addChild(m_cancelButton);
}

void BuyItemDialog::valueChangedHandler(engine::Object* event) {
    if (m_stepper) m_count = m_stepper->getValue();
    // The label is created after the observer is registered, so a notification arriving during
    // construction can find it still null.
    if (m_costLabel) m_costLabel->setText(getCostStr());
    // This handler takes over one reference to the event, so it must release it exactly once,
    // whichever stepper posted it.
    if (event) event->release();
}

void BuyItemDialog::okHandler(engine::Object* /*sender*/, engine::ControlEvents /*event*/) { answer(0); }

void BuyItemDialog::closeHandler(engine::Object* /*sender*/, engine::ControlEvents /*event*/) { answer(1); }

void BuyItemDialog::answer(int result) {
    // The callback or a close observer may drop the last outside reference to the box, while the
    // members are still used below.
    engine::RetainGuard keep(this);
    engine::Array* reply = engine::Array::create();
    reply->add(engine::Integer::create(result));
    // A placeholder object stands in for absent user data, so the count stays at index 2 of the
    // reply.
    reply->add(m_userData ? static_cast<engine::Object*>(m_userData) : NullObject::create());
    reply->add(engine::Integer::create(m_count));
    m_callback->useCallback(reply);
    // The user data goes once the callback has run (the reply keeps its own reference).
    engine::safeRelease(m_userData);
    // Posted after the callback for OK and cancel alike, so the caller has its answer before
    // anyone reacts to the closing.
    engine::NotificationCenter::getInstance()->postNotification(CLOSE, this);
}
