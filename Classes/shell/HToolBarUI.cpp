#include "shell/HToolBarUI.h"

#include <string>

#include "core/DesignSize.h"
#include "core/GlobalData.h"
#include "core/events/HuodongEvent.h"
#include "core/events/MsgEvent.h"
#include "core/events/QuestEvent.h"
#include "data/HuodongDefine.h"
#include "data/UserData.h"
#include "data/UserGiftData.h"
#include "data/UserMsgData.h"
#include "data/UserQuestBean.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "engine/event/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "ui/List.h"
#include "ui/NotifyButton.h"
#include "ui/TextFieldManager.h"
#include "ui/WQImage.h"

namespace {

constexpr const char* kTagNames[HToolBarUI::kButtonCount] = {
    HToolBarUI::CLICK_BEIBAO,
    HToolBarUI::CLICK_RENWU,
    HToolBarUI::CLICK_HUODONG,
    HToolBarUI::CLICK_MSG,
    HToolBarUI::CLICK_CHAT,
    HToolBarUI::CLICK_RANK,
    HToolBarUI::CLICK_QIANGHUA,
    HToolBarUI::CLICK_TUJIAN,
    HToolBarUI::CLICK_SHEJIAO,
    HToolBarUI::CLICK_XITONG,
    nullptr,
    HToolBarUI::CLICK_GONGGAO,
};
constexpr int kEventListTag = 10;
constexpr int kEventListPosition = 15;

// A side-bar button takes only the touches that begin where the list shows it: scrolled-away
// buttons stay on stage under the arrows.
class SideBarButton : public NotifyButton {
public:
    static SideBarButton* create(const std::string& image) {
        engine::Scale9Sprite* background = engine::Scale9Sprite::createWithSpriteFrameName(image);
        if (!background) {
            engine::log("HToolBarUI: no frame %s; the button is empty", image.c_str());
            background = engine::Scale9Sprite::create();
        }
        engine::Label* caption = engine::Label::create("", TextFieldManager::DEFAULT_FONT, kTitleSize);
        auto* button = new SideBarButton();
        if (!button->initWithTitleAndBackground(caption, background)) {
            button->release();
            return nullptr;
        }
        button->setPreferredSize(background->getOriginalSize());
        button->setImage(image);
        return static_cast<SideBarButton*>(button->autorelease());
    }
    bool onTouchBegan(engine::Touch* touch) override {
        return List::isPointShown(this, touch->getLocation()) && NotifyButton::onTouchBegan(touch);
    }
};

int countOf(int value) { return value > 0 ? value : 0; }

}  // namespace

HToolBarUI* HToolBarUI::create() { return finishCreate(new HToolBarUI()); }

HToolBarUI::~HToolBarUI() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    engine::safeRelease(m_buttons);
}

const char* HToolBarUI::notificationOfTag(int tag) {
    if (tag < 0 || tag >= kButtonCount) return nullptr;
    return kTagNames[tag];
}

void HToolBarUI::wqviewinit() {
    if (WQImage* cloud = WQImage::create("cloud.png")) {
        cloud->setxas3(0);
        cloud->setyas3(-40);
        addChild(cloud);
    }
    m_leftArrow = WQButton::create("btn_left_0.png");
    m_leftArrow->setName("hbar_left");
    m_leftArrow->setxas3(0);
    m_leftArrow->setyas3(30);
    m_leftArrow->addTargetWithActionForControlEvents(this, engine::controlSelector(&HToolBarUI::onLeftArrow),
                                                     engine::ControlEvent::kTouchUpInside);
    addChild(m_leftArrow);
    m_rightArrow = WQButton::create("btn_right_0.png");
    m_rightArrow->setName("hbar_right");
    m_rightArrow->setxas3(design_size::kWidth - m_rightArrow->getwidth());
    m_rightArrow->setyas3(32);
    m_rightArrow->addTargetWithActionForControlEvents(this, engine::controlSelector(&HToolBarUI::onRightArrow),
                                                      engine::ControlEvent::kTouchUpInside);
    addChild(m_rightArrow);

    m_buttons = engine::Array::create();
    m_buttons->retain();
    for (int i = 0; i < kButtonCount; ++i) {
        SideBarButton* button = SideBarButton::create("h" + std::to_string(i) + ".png");
        button->setTag(i);
        button->setName("hbar_" + std::to_string(i));
        button->addTargetWithActionForControlEvents(this, engine::controlSelector(&HToolBarUI::onButtonTapped),
                                                    engine::ControlEvent::kTouchUpInside);
        m_buttons->add(button);
    }
    m_list = List::create(m_buttons, kListWidth, kListHeight, 0, 0,
                          {static_cast<float>(kCellWidth), static_cast<float>(kCellHeight)}, this,
                          engine::callfuncO(&HToolBarUI::touchBtnHandler), true, true);
    m_list->setxas3((design_size::kWidth - kListWidth) / 2);
    m_list->setyas3(0);
    addChild(m_list);

    checkQuestButtonNotifyState();
    checkMsgButtonState();
    auto* centre = engine::NotificationCenter::getInstance();
    centre->addObserver(this, engine::callfuncO(&HToolBarUI::onQuestChanged), QuestEvent::QUEST_CHANGED);
    centre->addObserver(this, engine::callfuncO(&HToolBarUI::onNewMsg), MsgEvent::GET_NEW_MSG);
}

NotifyButton* HToolBarUI::getButton(int tag) const {
    if (!m_buttons || tag < 0 || tag >= static_cast<int>(m_buttons->count())) return nullptr;
    return engine::as<NotifyButton>(m_buttons->objectAt(static_cast<std::size_t>(tag)));
}

void HToolBarUI::checkQuestButtonNotifyState() {
    NotifyButton* button = getButton(kQuestTag);
    if (!button) return;
    const UserQuestBean* quests = GlobalData::user ? GlobalData::user->getUserQuestBean() : nullptr;
    const int finished = quests ? countOf(quests->getFinishQuestCount()) : 0;
    if (finished > 0)
        button->showNotify(finished);
    else
        button->hideNotify();
}

void HToolBarUI::checkMsgButtonState() {
    NotifyButton* button = getButton(kMailTag);
    if (!button) return;
    const UserData* user = GlobalData::user;
    const UserMsgData* mail = user ? user->getUserMsgData() : nullptr;
    const UserGiftData* gifts = user ? user->getUserGiftData() : nullptr;
    const int count = (mail ? countOf(mail->getNotReadMsgCount(UserMsgData::ALL_KINDS)) : 0) +
                      (gifts ? countOf(gifts->getUngettedGiftNum()) : 0);
    if (count > 0)
        button->showNotify(count);
    else
        button->hideNotify();
}

void HToolBarUI::onQuestChanged(engine::Object* event) {
    checkQuestButtonNotifyState();
    if (event) event->release();
}

void HToolBarUI::onNewMsg(engine::Object* event) {
    checkMsgButtonState();
    if (event) event->release();
}

void HToolBarUI::onButtonTapped(engine::Object* sender, engine::ControlEvents /*event*/) { touchBtnHandler(sender); }

void HToolBarUI::touchBtnHandler(engine::Object* button) {
    auto* node = dynamic_cast<engine::Node*>(button);
    if (!node) return;
    const int tag = node->getTag();
    if (tag == kEventListTag) {
        engine::Array* data = engine::Array::create();
        data->add(engine::Integer::create(HuodongDefine::getHuodongId(kEventListPosition)));
        WQEvent::dispatchEvent(HuodongEvent::create(SHOW_HUODONG_LIST, data));
        return;
    }
    if (const char* name = notificationOfTag(tag))
        WQEvent::dispatchEvent(WQEvent::create(name, engine::Array::create()));
}

void HToolBarUI::onLeftArrow(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    if (m_list) m_list->right();
}

void HToolBarUI::onRightArrow(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    if (m_list) m_list->lift();
}
