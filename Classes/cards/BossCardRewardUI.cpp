/*
 * Builds the reward page from values that create stores beforehand, with the two button actions
 * wrapped in callback containers. The view setup lays out the fixed parts, then the id and the
 * kind decide whether a card, a pill or neither is shown. Both buttons go through runOrRemove,
 * which runs the action or, lacking one, removes the page; the back bar can be switched to the
 * right action. Removal goes to a function shared by all pages, or the page detaches itself.
 */
#include "cards/BossCardRewardUI.h"

#include "cards/DescUI.h"
#include "cards/ImgCardUI.h"
#include "core/GlobalData.h"
#include "core/WQCallbackContainer.h"
#include "data/SysCardInfo.h"
#include "data/SysShopItemInfo.h"
#include "data/UserCardData.h"
#include "data/UserCardInfo.h"
#include "data/UserData.h"
#include "data/UserFormationData.h"
#include "data/UserFormationUnit.h"
#include "managers/SysDataConfig.h"
#include "ui/MaskImage.h"
#include "ui/ResLabel.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {

// Read at the moment of removal, so installing another function also affects pages that are
// already open.
BossCardRewardUI::Remover g_remover = nullptr;

// The first two find the shop item of a pill; the last two choose the resource shown by the
// experience and coin labels.
constexpr int kStaminaRes = 11;
constexpr int kEnergyRes = 12;
constexpr int kExpRes = 31;
constexpr int kCoinRes = 1;

}  // namespace

void BossCardRewardUI::setRemover(Remover remover) { g_remover = remover; }

BossCardRewardUI* BossCardRewardUI::create(int kind, int id, int coins, int exp, const std::string& message,
                                           engine::Object* leftTarget, engine::SelCallFuncO leftSelector,
                                           engine::Object* leftArgument, bool keptFlag, int buttonSet,
                                           engine::Object* rightTarget, engine::SelCallFuncO rightSelector,
                                           engine::Object* rightArgument, engine::Object* fragment) {
    auto* page = new BossCardRewardUI();
    page->m_kind = kind;
    page->m_id = id;
    page->m_coins = coins;
    page->m_exp = exp;
    page->m_message = message;
    page->m_keptFlag = keptFlag;
    page->m_buttonSet = buttonSet;
    // Both containers are made even when the caller passes no action. onBackBarClicked relies on
    // this, as it uses m_rightAction without a null check.
    page->m_leftAction = WQCallbackContainer::create();
    page->m_leftAction->retain();
    page->m_leftAction->setCallBackFunc(leftTarget, leftSelector, leftArgument);
    page->m_rightAction = WQCallbackContainer::create();
    page->m_rightAction->retain();
    page->m_rightAction->setCallBackFunc(rightTarget, rightSelector, rightArgument);
    engine::assignRetained(page->m_fragment, fragment);
    // Comes last because wqviewinit reads the fields filled above.
    return finishCreate(page);
}

BossCardRewardUI::~BossCardRewardUI() {
    // Unhooks the page from its buttons, so that a button still held elsewhere cannot call into a
    // destroyed page.
    if (m_leftButton)
        m_leftButton->removeTargetWithActionForControlEvents(this, engine::controlSelector(&BossCardRewardUI::onLeft),
                                                             engine::ControlEvent::kTouchUpInside);
    if (m_rightButton)
        m_rightButton->removeTargetWithActionForControlEvents(this, engine::controlSelector(&BossCardRewardUI::onRight),
                                                              engine::ControlEvent::kTouchUpInside);
    engine::safeRelease(m_leftAction);
    engine::safeRelease(m_rightAction);
    engine::safeRelease(m_fragment);
    engine::safeRelease(m_heroSlot);
    engine::safeRelease(m_ownedCard);
    engine::safeRelease(m_shown);
}

// Swaps only the stored fragment. showCard reads it while the view is being built, so a page
// already built keeps its big card.
void BossCardRewardUI::setsuipianinfo(engine::Object* fragment) { engine::assignRetained(m_fragment, fragment); }

// The names carry no extension: wqviewinit passes the bare name to setupState and adds ".png" for
// setImage, so set 1 gives the left button "btn_zhanbao_0" and "btn_zhanbao_0.png".
std::pair<std::string, std::string> BossCardRewardUI::buttonPictures(int buttonSet) {
    switch (buttonSet) {
        case 0:
            return {"btn_compareform_0", "btn_xiayiguan_0"};
        case 1:
            return {"btn_zhanbao_0", "btn_zaicijingong_0"};
        case 2:
            return {"btn_compareform_0", "btn_close_0"};
        default:
            return {"", ""};
    }
}

void BossCardRewardUI::wqviewinit() {
    if (MaskImage* dim = MaskImage::create("cardmask.png", 640, 960, 0.6f, false)) {
        dim->setxas3(0);
        dim->setyas3(0);
        addChild(dim);
    }
    m_background = WQImage::create(WQImage::COMMON_BG);
    if (m_background) {
        m_background->setxas3(0);
        m_background->setyas3(0);
        addChild(m_background);
    }

    m_expLabel = ResLabel::create(kExpRes, 20);
    // A gain of zero is still shown, as "+0".
    m_expLabel->setText("+" + std::to_string(m_exp));
    m_expLabel->setxas3(160);
    m_expLabel->setyas3(700);
    addChild(m_expLabel);
    m_coinsLabel = ResLabel::create(kCoinRes, 20);
    m_coinsLabel->setText("+" + std::to_string(m_coins));
    m_coinsLabel->setxas3(370);
    m_coinsLabel->setyas3(700);
    addChild(m_coinsLabel);

    // Both buttons start with the pictures of set 0, which is what an unknown button set keeps.
    m_leftButton = WQButton::create("btn_compareform_0.png");
    m_leftButton->setxas3(128);
    m_leftButton->setyas3(760);
    m_rightButton = WQButton::create("btn_xiayiguan_0.png");
    m_rightButton->setxas3(400);
    m_rightButton->setyas3(760);
    const auto [left, right] = buttonPictures(m_buttonSet);
    // Testing the left name is enough, since buttonPictures fills both names or neither.
    if (!left.empty()) {
        m_leftButton->setupState(left);
        m_leftButton->setImage(left + ".png");
        m_rightButton->setupState(right);
        m_rightButton->setImage(right + ".png");
    }
    m_leftButton->addTargetWithActionForControlEvents(this, engine::controlSelector(&BossCardRewardUI::onLeft),
                                                      engine::ControlEvent::kTouchUpInside);
    m_rightButton->addTargetWithActionForControlEvents(this, engine::controlSelector(&BossCardRewardUI::onRight),
                                                       engine::ControlEvent::kTouchUpInside);
    addChild(m_leftButton, 2);
    addChild(m_rightButton, 2);

    // The id is tested first: any non-zero id takes the card path, even with a pill kind. With id
    // 0 only the two pill kinds show anything; for other kinds the description panel, the message
    // and the picture are not created and their getters return null.
    if (m_id != 0) {
        addTexts();
        showCard();
    } else if (m_kind == kStaminaPill || m_kind == kEnergyPill) {
        addTexts();
        showPill();
    }
    showBackBar("label_xinxi");
}

// Has to run before showCard and showPill, which both write the description into m_descPanel
// without a null check.
void BossCardRewardUI::addTexts() {
    m_descPanel = DescUI::create();
    m_descPanel->setxas3(7);
    m_descPanel->setyas3(550);
    addChild(m_descPanel, 2);  // over the big card's turning rays
    m_messageLabel = TextFieldManager::createCommonText(560, 66, m_message, TextFieldManager::DEFAULT_FONT, 22,
                                                        TextFieldManager::WHITE_TEXT_COLOR);
    m_messageLabel->setxas3(40);
    m_messageLabel->setyas3(650);
    addChild(m_messageLabel, 2);
}

// Chooses the object for the big card and the description separately, as they may come from
// different places. If nothing is found, the big card is still created, with a null object and an
// empty description.
void BossCardRewardUI::showCard() {
    engine::Object* shown = nullptr;
    // A negative id passes the non-zero test in wqviewinit but not this one, so -1 gives the texts
    // and a big card without an object.
    if (m_id > 0) {
        if (m_kind == 1) {
            const UserData* user = GlobalData::user;
            UserCardInfo* card =
                user && user->getUserCardData() ? user->getUserCardData()->get_CardInfoByUserCardId(m_id) : nullptr;
            if (card) {
                // Retained apart from m_shown, which may end up holding the formation slot instead
                // of the card.
                engine::assignRetained(m_ownedCard, card);
                shown = card;
                // 1 is the attack formation, 2 the defence formation and 0 neither. A card marked
                // for both counts as attacking.
                const int formation = card->getInAttackFormation() == 1    ? 1
                                      : card->getInDefenceFormation() == 1 ? 2
                                                                           : 0;
                // user cannot be null here, because the card was found through it.
                const UserFormationData* formations = user->getUserFormationData();
                // A card of type 5 that stands in a formation is shown through its slot there. If
                // the slot is not found, the card itself stays the shown object.
                if (card->getCardType() == 5 && formation != 0 && formations) {
                    UserFormationUnit* slot = UserFormationData::getUserFormationUnitByCardId(
                        formations->getUserFormationData(formation), m_id);
                    engine::assignRetained(m_heroSlot, slot);
                    if (slot) shown = slot;
                }
                if (const SysCardInfo* row = card->getCardInfo()) m_description = row->getDesc();
            }
        } else if (m_kind == 0 || m_kind == 2) {
            if (SysCardInfo* row = SysDataConfig::getSysCardInfo(m_id)) {
                shown = row;
                m_description = row->getDesc();
            }
        } else if (m_kind == 3) {
            // The fragment is only the picture's source and may be null; the text comes from the
            // row that m_id names.
            shown = m_fragment;
            if (const SysCardInfo* row = SysDataConfig::getSysCardInfo(m_id)) m_description = row->getDesc();
        }
    }
    engine::assignRetained(m_shown, shown);
    m_descPanel->setText(m_description);
    m_bigCard = ImgCardUI::create(shown, false, nullptr, 0, false);
    m_bigCard->setxas3(110);
    m_bigCard->setyas3(95);
    addChild(m_bigCard, 1);
}

// Takes text and picture from the shop item of the pill's resource. An image id of "7" would load
// "icon/other/7.png". Without an item the panel stays empty; without a picture the description is
// still shown.
void BossCardRewardUI::showPill() {
    const SysShopItemInfo* item =
        SysDataConfig::getShopItemByResType(m_kind == kStaminaPill ? kStaminaRes : kEnergyRes);
    if (!item) return;
    m_description = item->getDesc();
    m_descPanel->setText(m_description);
    m_pill = WQImage::create("icon/other/" + item->getImageid() + ".png");
    if (!m_pill) return;
    m_pill->setxas3(135);
    m_pill->setyas3(145);
    addChild(m_pill, 1);
}

// An action counts only if it has both a target and a selector. Once it has run, the page is not
// removed here: closing is then up to the action.
void BossCardRewardUI::runOrRemove(WQCallbackContainer* action) {
    if (action && action->getCallbackTarget() && action->getCallbackSelector()) {
        action->useCallback(action->callbackObject());
        return;
    }
    remove();
}

// With a remover installed the page does not detach itself as well, so that function has to take
// it down.
void BossCardRewardUI::remove() {
    if (g_remover) {
        g_remover(this);
        return;
    }
    removeFromParent();
}

void BossCardRewardUI::onLeft(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    // The action or the removal may drop the last reference to the page, and with it the container
    // being run. The guard holds the page until the method returns.
    engine::RetainGuard keep(this);
    runOrRemove(m_leftAction);
}

void BossCardRewardUI::onRight(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    engine::RetainGuard keep(this);
    runOrRemove(m_rightAction);
}

void BossCardRewardUI::onBackBarClicked(engine::Object* object) {
    engine::RetainGuard keep(this);
    // The object is not used here; one reference to it is given up, so a caller must pass one that
    // it means to hand over.
    if (object) object->release();
    // Without a right target the flag has no effect and the page is removed as usual.
    if (m_closeWithFunc && m_rightAction->getCallbackTarget()) {
        m_rightAction->useCallback(m_rightAction->callbackObject());
        return;
    }
    remove();
}
