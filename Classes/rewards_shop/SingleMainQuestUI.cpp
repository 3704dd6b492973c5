/*
 * Shows one quest in a popup and lets a single button either claim its reward or lead to the
 * quest. The view is first built with empty labels, then setquestinfo() fills them, so
 * wqviewinit() must have run before a quest is set. Whether the quest is finished is read from the
 * global user's quest data both when it is drawn and when the button is pressed. After a claim,
 * the reply loads the next quest into the same widgets or closes the popup.
 */
#include "rewards_shop/SingleMainQuestUI.h"

#include "core/GlobalData.h"
#include "core/WQEvent.h"
#include "data/SysQuestInfo.h"
#include "data/UserData.h"
#include "data/UserQuestBean.h"
#include "engine/base/Array.h"
#include "rewards_shop/MainQuestUI.h"
#include "rewards_shop/QuestCommon.h"
#include "rewards_shop/QuestLinks.h"
#include "ui/MainGuide.h"
#include "ui/ResLoader.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {
using quest_common::label;
using quest_common::text;

constexpr float kLeft = 46;  // the frame's as3 corner
constexpr float kTop = 45;
constexpr engine::Color3B kBrown{107, 64, 21};
constexpr engine::Color3B kDark{52, 13, 0};
constexpr float kIconSide = 95;
constexpr float kButtonCentreY = 590;
}  // namespace

SingleMainQuestUI* SingleMainQuestUI::create() { return finishCreate(new SingleMainQuestUI()); }

// Gives back the reference that setquestinfo() took on the quest.
SingleMainQuestUI::~SingleMainQuestUI() { engine::safeRelease(m_quest); }

void SingleMainQuestUI::wqviewinit() {
    initType(0, true);
    // The go button's picture comes with the unlock popup's sheet.
    ResLoader::create()->load("funcunlock", nullptr, nullptr);
    setTitle(text("tqd_718"));
    setNeedClose(true);
    // Captions start at 46 + 40 = 86 and values at 46 + 190 = 236, so moving kLeft shifts both
    // columns together.
    const float captionX = kLeft + 40;
    const float valueX = kLeft + 190;
    addChild(label(140, 40, 24, text("tqd_719"), kDark, captionX, kTop + 100));
    addChild(label(140, 30, 20, text("tqd_720"), TextFieldManager::RED_TEXT_COLOR, captionX, kTop + 136));
    addChild(label(140, 40, 24, text("tqd_721"), kDark, captionX, kTop + 180));
    m_name = label(200, 80, 24, "", kBrown, valueX, kTop + 100);
    m_name->setvAlign(engine::TextVAlignment::Top);
    addChild(m_name);
    m_description = label(300, 80, 24, "", kBrown, valueX, kTop + 180);
    m_description->setvAlign(engine::TextVAlignment::Top);
    addChild(m_description);
    if (WQImage* line = WQImage::create("line.png")) {
        line->setxas3((640 - line->getwidth()) / 2);
        line->setyas3(kTop + 296);
        addChild(line);
    }
    addChild(label(300, 36, 24, text("tqd_722"), kDark, captionX, kTop + 310));
    // The label is 300 wide and centred on kLeft + 170 = 216, so it runs from 66 to 366 and ends
    // before the icon at 426.
    m_reward = label(300, 80, 24, "", kBrown, kLeft + 170 - 150, kTop + 360, engine::TextHAlignment::Center);
    m_reward->setvAlign(engine::TextVAlignment::Top);
    addChild(m_reward);
    m_button = WQButton::create("btn_go_0.png");
    // Placing reads the button's size, so it comes after the creation. The go picture stands in
    // until setquestinfo() chooses one.
    placeButton();
    m_button->addTargetWithActionForControlEvents(this, engine::controlSelector(&SingleMainQuestUI::onButton),
                                                  engine::ControlEvent::kTouchUpInside);
    addChild(m_button);
}

void SingleMainQuestUI::setquestinfo(SysQuestInfo* quest) {
    if (!quest) return;
    engine::assignRetained(m_quest, quest);
    m_name->setString(quest->getName());
    m_description->setString(quest->getDec());
    m_reward->setString(quest->getRewardDesc());
    const UserQuestBean* quests = GlobalData::user ? GlobalData::user->getUserQuestBean() : nullptr;
    const bool finished = quests && quests->isQuestFinished(quest->getId());
    const std::string frame = finished ? "btn_getreward_0.png" : "btn_go_0.png";
    m_button->setImages({frame});
    m_button->setCurrentFrame(0);
    // The claim and go pictures may differ in size, so the button is centred again after the swap.
    // At 200 by 60 it would land at x 220 and y 560.
    placeButton();
    buildIcon();
}

void SingleMainQuestUI::placeButton() {
    // Centred on the frame's button line, whichever picture it shows.
    m_button->setxas3((640 - m_button->getwidth()) / 2);
    m_button->setyas3(kButtonCentreY - m_button->getheight() / 2);
}

void SingleMainQuestUI::buildIcon() {
    // The icon layer is rebuilt for each quest. Without this removal, the old picture would stay
    // under the new one when the popup moves on to the next quest.
    if (m_icon) m_icon->removeFromParentAndCleanup(true);
    m_icon = WQLayer::create();
    m_icon->setxas3(kLeft + 380);
    m_icon->setyas3(kTop + 325);
    addChild(m_icon);
    // Drawn in this order: background, quest picture, rim on top. Each is centred in a 95 square,
    // so an 80 wide picture gets 7.5, and a 98 wide rim gets -1.5 - 1.5 = -3. A picture that
    // cannot be made is left out.
    const struct {
        std::string name;
        float shift;
    } layers[] = {{"hero_icon_bg_back.png", 0}, {m_quest->getImgRefId(), 0}, {"hero_icon_bg_5.png", -1.5f}};
    for (const auto& layer : layers) {
        if (WQImage* image = WQImage::create(layer.name)) {
            image->setxas3(layer.shift + (kIconSide - image->getwidth()) / 2);
            image->setyas3(layer.shift + (kIconSide - image->getheight()) / 2);
            m_icon->addChild(image);
        }
    }
}

void SingleMainQuestUI::onButton(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    if (!m_quest) return;
    const UserQuestBean* quests = GlobalData::user ? GlobalData::user->getUserQuestBean() : nullptr;
    // A finished quest passes this popup as the reply's target, and the popup stays open for
    // onGetReward(). An unfinished one passes no target, since the popup closes right after act().
    if (quests && quests->isQuestFinished(m_quest->getId())) {
        QuestItem::act(m_quest, this, engine::callfuncO(&SingleMainQuestUI::onGetReward), nullptr);
        return;
    }
    // Keeps the popup alive through act() and the close event, either of which may lead to its
    // removal.
    engine::RetainGuard guard(this);
    QuestItem::act(m_quest, nullptr, nullptr, nullptr);
    postClose();
}

void SingleMainQuestUI::onGetReward(engine::Object* data) {
    engine::RetainGuard guard(this);
    // When the reply is not applied, the popup stays on the same quest and the button can be
    // pressed again.
    if (!QuestItem::applyRewardReply(data)) return;
    const UserQuestBean* quests = GlobalData::user ? GlobalData::user->getUserQuestBean() : nullptr;
    // Asked only after the reply has been applied, so the quest data is up to date. setquestinfo()
    // checks the finished state again, so a next quest that is already finished shows the claim
    // button at once.
    if (SysQuestInfo* next = quests ? quests->getCurMainQuest() : nullptr) {
        setquestinfo(next);
    } else {
        QuestLinks::open(QuestLinks::Target::QuestScreen);
        postClose();
    }
    // Runs for both outcomes, after the popup has changed its quest or posted its close.
    if (MainGuide* guide = MainGuide::current()) guide->todoTrigger();
}

void SingleMainQuestUI::returnHandler() { postClose(); }

// Only posts the event and does not detach the popup itself, so a listener must take it down.
void SingleMainQuestUI::postClose() { WQEvent::dispatchEvent(WQEvent::create(CLOSE, engine::Array::create())); }
