/*
 * Lets the player pick a gender, a portrait and a name, then asks the server to create the
 * character. wqviewinit() loads the name lists and starts loading the picture sheet; the controls
 * are built when onResLoadComplete() is called, and a set m_container marks that point. Taps go
 * through touchHandler(), which checks the name before sendCreate() sends it with the gender, the
 * portrait id and the account. onCharCreated() then loads the reply into GlobalData::user and
 * posts DATA_CREATED, or reports the failure.
 */
#include "shell/BodySelectUI.h"

#include <stdlib.h>

#include <ctime>

#include "core/CStringUtil.h"
#include "core/DesignSize.h"
#include "core/Global.h"
#include "core/GlobalData.h"
#include "core/NameGenerator.h"
#include "core/RootServices.h"
#include "core/TextManager.h"
#include "core/WQEvent.h"
#include "core/events/LoginEvent.h"
#include "core/events/StreamEvent.h"
#include "data/UserData.h"
#include "data/UserLoginData.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "net/CNetWorkManager.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "shell/PortraitSelUI.h"
#include "ui/FocusChain.h"
#include "ui/MainDialog.h"
#include "ui/ResLoader.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"

namespace {

constexpr const char* kBackground = "bodysel_bg.png";
constexpr const char* kNameBoxFrame = "inputbg.png";
constexpr float kCarouselY = 152.0f;
constexpr float kGenderButtonY = 520.0f;
constexpr float kMaleButtonX = 100.0f;
constexpr float kFemaleButtonX = 420.0f;
constexpr float kRandomButtonX = 480.0f;
constexpr float kRandomButtonY = 705.0f;
constexpr float kCreateButtonY = 800.0f;
const engine::Size kNameBoxSize{269.0f, 57.0f};
// Measured from the bottom left, unlike the button positions above: 220 here is 740 from the top
// of a 960-high screen.
const engine::Point kNameBoxCentre{320.0f, 220.0f};
constexpr float kNameFontSize = 30.0f;
// Frame of a gender button: 0 for the chosen gender, 1 for the other.
constexpr int kChosenFrame = 0;
constexpr int kOtherFrame = 1;

// Creation error codes and their texts.
struct CodeText {
    int code;
    const char* tid;
};
constexpr CodeText kErrorTexts[] = {
    {1, "tqd_279"}, {10, "tqd_276"}, {11, "tqd_277"}, {12, "tqd_278"}, {52, "tqd_275"},
};
// These codes are also raised by this screen itself, so they must keep their entries in
// kErrorTexts; without one, floatingErrorInfo() shows nothing.
constexpr int kFailed = 1;
constexpr int kEmptyName = 10;
constexpr int kFilteredName = 52;
constexpr const char* kNameTooLong = "tqd_274";
constexpr const char* kNoConnection = "tqd_280";

void floatText(const std::string& text) { RootServices::floatingMsg(text); }

}  // namespace

BodySelectUI* BodySelectUI::create() { return finishCreate(new BodySelectUI()); }

BodySelectUI::BodySelectUI() {
    // Seeds the process-wide generator that serves both the gender draw and randomName(). The seed
    // counts whole seconds, so two screens made within the same second start with the same gender.
    srand48(static_cast<long>(std::time(nullptr)));
    // The remainder runs from 0 to 99, an even split: 49 gives MALE, 50 gives FEMALE.
    m_gender = lrand48() % 100 < 50 ? MALE : FEMALE;
}

BodySelectUI::~BodySelectUI() {
    // The buttons are null when the sheet never finished loading. Those that exist are detached so
    // that none can call a destroyed screen; the name box's delegate and the notification observer
    // are cleared below for the same reason.
    for (WQButton* button : {m_maleButton, m_femaleButton, m_randomButton, m_createButton})
        if (button)
            button->removeTargetWithActionForControlEvents(this, engine::controlSelector(&BodySelectUI::touchHandler),
                                                           engine::ControlEvent::kTouchUpInside);
    if (m_nameBox) m_nameBox->setDelegate(nullptr);
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    engine::safeRelease(m_loader);
    // Takes the sheet's frames out of the shared cache, so the group has to be loaded again before
    // its frames can be used.
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(ResLoader::pathForGroup(SHEET_GROUP));
    engine::safeRelease(m_nameGenerator);
    engine::safeRelease(m_focus);
}

void BodySelectUI::wqviewinit() {
    m_nameGenerator = NameGenerator::create();
    // Kept for the screen's whole life, because later taps on the gender and random buttons draw
    // names from it.
    m_nameGenerator->retain();
    // Not fatal: the suggested names are empty, but the player can still type one.
    if (!m_nameGenerator->initFromFile()) engine::log("BodySelectUI: the name lists did not load; names stay empty");
    m_loader = ResLoader::create();
    // The result comes through a callback, so the loader is held until onResLoadComplete()
    // releases it.
    m_loader->retain();
    m_loader->load(SHEET_GROUP, this, engine::callfuncO(&BodySelectUI::onResLoadComplete));
}

void BodySelectUI::onResLoadComplete(engine::Object* /*path*/) {
    engine::safeRelease(m_loader);
    initControls();
}

void BodySelectUI::initControls() {
    // A second completion must not build the controls twice.
    if (m_container) return;
    if (WQImage* background = WQImage::createWithTexture(kBackground)) addChild(background);

    // Registered before the carousel is made, so that a portrait announced while it is being set
    // up is not missed.
    engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&BodySelectUI::onPortraitSelected),
                                                           LoginEvent::PORTRAIT_SELECTED);
    m_portraits = PortraitSelUI::create();
    m_portraits->setxas3(0.0f);
    m_portraits->setyas3(kCarouselY);
    addChild(m_portraits);
    m_portraits->setGender(m_gender);

    // Has to exist before addButton() is called, which puts its buttons into it.
    m_container = WQLayer::create();
    addChild(m_container);
    m_maleButton = addButton(BTN_MALE, "bodysel_male", kMaleButtonX, kGenderButtonY);
    m_femaleButton = addButton(BTN_FEMALE, "bodysel_female", kFemaleButtonX, kGenderButtonY);
    m_maleButton->setCurrentFrame(m_gender == MALE ? kChosenFrame : kOtherFrame);
    m_femaleButton->setCurrentFrame(m_gender == MALE ? kOtherFrame : kChosenFrame);

    m_nameBox = engine::EditBox::create(kNameBoxSize, engine::Scale9Sprite::createWithSpriteFrameName(kNameBoxFrame));
    m_nameBox->setPosition(kNameBoxCentre);
    m_nameBox->setFont(TextFieldManager::DEFAULT_FONT, kNameFontSize);
    m_nameBox->setFontColor(TextFieldManager::COMMON_TEXT_COLOR);
    m_nameBox->setMaxLength(MAX_NAME_CHARS);
    m_nameBox->setReturnType(engine::KeyboardReturnType::Done);
    m_nameBox->setInputMode(engine::EditBoxInputMode::Any);
    m_nameBox->setDelegate(this);
    m_nameBox->setText(randomName());
    m_container->addChild(m_nameBox);

    m_randomButton = WQButton::create("bodysel_random_1.png");
    m_randomButton->setName(BTN_RANDOM);
    m_randomButton->setxas3(kRandomButtonX);
    m_randomButton->setyas3(kRandomButtonY);
    m_container->addChild(m_randomButton);
    m_randomButton->addTargetWithActionForControlEvents(this, engine::controlSelector(&BodySelectUI::touchHandler),
                                                        engine::ControlEvent::kTouchUpInside);

    m_createButton = WQButton::create("bodysel_btn_1.png");
    m_createButton->setName(BTN_CREATE);
    m_createButton->setxas3((design_size::kWidth - m_createButton->getwidth()) / 2.0f);
    m_createButton->setyas3(kCreateButtonY);
    m_container->addChild(m_createButton);
    m_createButton->addTargetWithActionForControlEvents(this, engine::controlSelector(&BodySelectUI::touchHandler),
                                                        engine::ControlEvent::kTouchUpInside);
    // The chain has a single box here and serves to tie the keyboard's Return to the create
    // button.
    engine::assignRetained(m_focus, FocusChain::create());
    m_focus->addBox(m_nameBox);
    m_focus->setSubmitButton(m_createButton);

    // Lifted last, when the controls are in place.
    RootServices::removeScreenMask();
}

WQButton* BodySelectUI::addButton(const std::string& name, const std::string& frame, float x, float y) {
    // Frame 0 is the _1 picture and frame 1 the _2 picture, the order that kChosenFrame and
    // kOtherFrame rely on.
    WQButton* button = WQButton::create(std::vector<std::string>{frame + "_1.png", frame + "_2.png"});
    button->setName(name);
    button->setxas3(x);
    button->setyas3(y);
    m_container->addChild(button);
    button->addTargetWithActionForControlEvents(this, engine::controlSelector(&BodySelectUI::touchHandler),
                                                engine::ControlEvent::kTouchUpInside);
    return button;
}

std::string BodySelectUI::randomName() const {
    // A draw of its own per request: the generator's own seed is the current second, which
    // would give the same name to every tap within one second.
    return m_nameGenerator ? m_nameGenerator->createName(m_gender, lrand48()) : std::string();
}

void BodySelectUI::chooseGender(int gender) {
    // Without this check, tapping the gender already chosen would overwrite a typed name with a
    // random one.
    if (gender == m_gender) return;
    m_gender = gender;
    m_maleButton->setCurrentFrame(gender == MALE ? kChosenFrame : kOtherFrame);
    m_femaleButton->setCurrentFrame(gender == MALE ? kOtherFrame : kChosenFrame);
    // Names are drawn by gender, so a switch replaces whatever the box holds, typed text included.
    m_nameBox->setText(randomName());
    m_portraits->setGender(gender);
}

void BodySelectUI::touchHandler(engine::Object* sender, engine::ControlEvents /*event*/) {
    auto* button = engine::as<WQButton>(sender);
    // Taps count only once the controls exist, since the branches below use the name box and the
    // carousel unchecked.
    if (!button || !m_container) return;
    const std::string& name = button->getName();
    if (name == BTN_MALE) {
        chooseGender(MALE);
    } else if (name == BTN_FEMALE) {
        chooseGender(FEMALE);
    } else if (name == BTN_RANDOM) {
        m_nameBox->setText(randomName());
    } else if (name == BTN_CREATE) {
        // The checks run in the order empty, filtered, too long, and only the first that fails is
        // reported. m_name keeps the text even when it is refused.
        m_name = m_nameBox->getText();
        if (m_name.empty()) {
            floatingErrorInfo(kEmptyName);
        } else if (CStringUtil::isContainFilterWord(m_name)) {
            floatingErrorInfo(kFilteredName);
        } else if (m_name.size() > MAX_NAME_BYTES) {
            // size() counts bytes while the box limits characters, so a name that fits the box can
            // still be too long here: in UTF-8, five Chinese characters usually take 15 bytes.
            floatText(TextManager::getInstance()->getTextByTid(kNameTooLong));
        } else {
            sendCreate(m_name);
        }
    }
}

void BodySelectUI::sendCreate(const std::string& name) {
    CNetWorkManager* network = Global::getNetworkManager();
    const UserLoginData* login = GlobalData::userLoginData;
    const UserServerInfo* account = login ? login->getAccount() : nullptr;
    // The request carries the account's id and name, so it cannot be built without the record.
    if (!account) {
        engine::log("BodySelectUI: no account record; the character is not sent");
        floatingErrorInfo(kFailed);
        return;
    }
    if (!network || !network->getDataManager()->isServerConnected()) {
        engine::log("BodySelectUI: the game-data connection is closed; the character is not sent");
        floatText(TextManager::getInstance()->getTextByTid(kNoConnection));
        return;
    }
    // The values are told apart by position alone: gender, portrait id, character name, user id,
    // account name. Changing the order changes the message.
    auto* params = engine::Array::create();
    params->add(engine::Integer::create(m_gender));
    params->add(engine::Integer::create(m_portraitId));
    params->add(engine::String::create(name));
    params->add(engine::Integer::create(account->getUserId()));
    params->add(engine::String::create(account->getAccountName()));
    network->getDataManager()->sendCmd(SessionReq::CREATE_CHARACTER, params, this,
                                       engine::callfuncO(&BodySelectUI::onCharCreated));
}

void BodySelectUI::onCharCreated(engine::Object* reply) {
    const ReplyReader data(reply, SessionReq::CREATE_CHARACTER);
    // Checked before code() is read, so that a reply without a code is handled as a failure and
    // not by whatever code() returns for it.
    if (!data.hasInt(0)) {
        engine::log("BodySelectUI: a creation reply without a result code; ignored");
        floatingErrorInfo(kFailed);
        return;
    }
    // A code without an entry in kErrorTexts also ends here, but floats no text.
    if (data.code() != 0) {
        floatingErrorInfo(data.code());
        return;
    }
    engine::Array* loginData = data.arrayAt(1);
    // Both conditions are tested before fromArray(), so a reply without data leaves the player
    // object as it was.
    if (!loginData || !GlobalData::user) {
        engine::log("BodySelectUI: a creation reply without the player's data; nothing applied");
        floatingErrorInfo(kFailed);
        return;
    }
    GlobalData::user->fromArray(loginData);
    // The notification goes out only after the player has loaded, so its observers can read
    // GlobalData::user.
    if (!GlobalData::user->isLoaded()) {
        floatingErrorInfo(kFailed);
        return;
    }
    engine::NotificationCenter::getInstance()->postNotification(StreamEvent::DATA_CREATED);
}

void BodySelectUI::onPortraitSelected(engine::Object* event) {
    auto* selected = engine::as<WQEvent>(event);
    const ReplyReader data(selected ? selected->getData() : nullptr, "portraitSelected");
    // Without an integer in the first place, the earlier choice stands.
    if (data.hasInt(0)) m_portraitId = data.intAt(0);
    // The handler gives up one reference to the event, even when it is not a WQEvent, so neither
    // the event nor its data may be used after this.
    if (event) event->release();
}

// Code 11 gives tqd_277, while an unlisted code such as 13 gives an empty string, which
// floatingErrorInfo() takes as nothing to show.
std::string BodySelectUI::errorTextId(int code) {
    for (const CodeText& entry : kErrorTexts)
        if (entry.code == code) return entry.tid;
    return std::string();
}

void BodySelectUI::floatingErrorInfo(int code) {
    const std::string tid = errorTextId(code);
    if (!tid.empty()) floatText(TextManager::getInstance()->getTextByTid(tid));
}

// The four editing callbacks do nothing, because the name is read from the box when the create
// button is tapped.
void BodySelectUI::editBoxEditingDidBegin(engine::EditBox* /*box*/) {}
void BodySelectUI::editBoxEditingDidEnd(engine::EditBox* /*box*/) {}
void BodySelectUI::editBoxTextChanged(engine::EditBox* /*box*/, const std::string& /*text*/) {}
void BodySelectUI::editBoxReturn(engine::EditBox* /*box*/) {}
