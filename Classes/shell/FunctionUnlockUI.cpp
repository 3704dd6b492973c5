#include "shell/FunctionUnlockUI.h"

#include "core/ArrayFactory.h"
#include "core/TextManager.h"
#include "core/WQCallbackContainer.h"
#include "core/WQEvent.h"
#include "data/HuodongDefine.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "shell/HToolBarUI.h"
#include "shell/MainScene.h"
#include "shell/MainUI.h"
#include "shell/ToolBarUI.h"
#include "ui/ResLoader.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {
constexpr int kRowPictures = 1;
constexpr int kRowDescription = 3;
constexpr int kRowTarget = 4;
constexpr int kRowCloseButton = 5;
constexpr float kGap = 20;
constexpr int kDescriptionSize = 30;
constexpr const char* kArrow = "youjiantou.png";
constexpr const char* kGoButton = "btn_go_0.png";
constexpr int kEventListEvent = 15;

// The tool bar's buttons all enabled, the hub's panels and the scene slots closed.
void prepare() {
    if (MainUI* hub = MainUI::current()) {
        if (ToolBarUI* bar = hub->getToolBar()) bar->enableAll();
        hub->cleanAllUI();
    }
    if (MainScene* scenes = MainScene::current()) scenes->cleanAllScene(nullptr);
}

void deselectToolBar() {
    if (MainUI* hub = MainUI::current())
        if (ToolBarUI* bar = hub->getToolBar()) bar->changeSelectedBtn(-1);
}
}  // namespace

FunctionUnlockUI::FunctionUnlockUI() { m_callback = new WQCallbackContainer(); }

FunctionUnlockUI::~FunctionUnlockUI() {
    engine::safeRelease(m_row);
    engine::safeRelease(m_callback);
}

FunctionUnlockUI* FunctionUnlockUI::create(int kind, engine::Array* row, engine::Object* target,
                                           engine::SelCallFuncO callback, engine::Object* object) {
    auto* popup = new FunctionUnlockUI();
    popup->m_kind = kind;
    engine::assignRetained(popup->m_row, row ? row : engine::Array::create());
    popup->m_callback->setCallBackFunc(target, callback, object);
    return finishCreate(popup);
}

void FunctionUnlockUI::wqviewinit() {
    initType(m_kind, true);
    const auto* close =
        m_row->count() > kRowCloseButton ? engine::as<engine::Bool>(m_row->objectAt(kRowCloseButton)) : nullptr;
    setNeedClose(close && close->getValue());
    setTitle(TextManager::getInstance()->getTextByTid("tqd_815"));
    ResLoader::create()->load("funcunlock", this, engine::callfuncO(&FunctionUnlockUI::onSheet));
}

void FunctionUnlockUI::onSheet(engine::Object* /*path*/) {
    if (m_shown) return;
    m_shown = true;
    initshow();
}

void FunctionUnlockUI::initshow() {
    const float bx = getBackground() ? getBackground()->getxas3() : 46;
    const float by = getBackground() ? getBackground()->getyas3() : 45;
    std::vector<WQImage*> items;
    std::vector<bool> arrows;
    float total = 0;
    if (const auto* names = engine::as<engine::Array>(m_row->objectAt(kRowPictures))) {
        for (const engine::Object* element : *names) {
            const auto* name = engine::as<engine::String>(element);
            WQImage* picture = name ? WQImage::create(name->getString()) : nullptr;
            if (!picture) continue;
            if (!items.empty()) {
                if (WQImage* arrow = WQImage::create(kArrow)) {
                    items.push_back(arrow);
                    arrows.push_back(true);
                    total += arrow->getwidth() + 2 * kGap;
                }
            }
            items.push_back(picture);
            arrows.push_back(false);
            total += picture->getwidth();
        }
    }
    float x = bx + (DIBAN_WIDTH - total) / 2;
    const WQImage* left = nullptr;
    for (std::size_t i = 0; i < items.size(); ++i) {
        WQImage* item = items[i];
        if (arrows[i] && left) {
            // Level with the middle of the picture on its left.
            item->setxas3(x + kGap);
            item->setyas3(left->getyas3() + (left->getheight() - item->getheight()) / 2);
            x += item->getwidth() + 2 * kGap;
        } else {
            item->setxas3(x);
            item->setyas3(by + (DIBAN_HEIGHT - item->getheight()) / 3);
            x += item->getwidth();
            left = item;
        }
        addChild(item);
        m_pictures.push_back(item);
    }
    const auto* description = engine::as<engine::String>(m_row->objectAt(kRowDescription));
    m_description = TextFieldManager::createCommonText(
        DIBAN_WIDTH - 80, 200, description ? description->getString() : "", TextFieldManager::DEFAULT_FONT,
        kDescriptionSize, TextFieldManager::DEFAULT_BLACK_TEXT_COLOR);
    m_description->sethAlign(engine::TextHAlignment::Left);
    m_description->setxas3(bx + 50);
    m_description->setyas3(by + 2 * (DIBAN_HEIGHT - 92) / 3.0f - 50);
    addChild(m_description);
    m_goButton = WQButton::create(kGoButton);
    m_goButton->setxas3(getCenterButtonX());
    m_goButton->setyas3(getBottomButtonPosY());
    m_goButton->addTargetWithActionForControlEvents(this, engine::controlSelector(&FunctionUnlockUI::btnGoClickFunc),
                                                    engine::ControlEvent::kTouchUpInside);
    addChild(m_goButton);
}

void FunctionUnlockUI::returnHandler() {
    if (m_closed) return;
    m_closed = true;
    engine::RetainGuard guard(this);
    m_callback->useCallback(m_callback->callbackObject());
    m_callback->clearCallback();
    WQEvent::dispatchEvent(WQEvent::create(CLOSE));
}

void FunctionUnlockUI::btnGoClickFunc(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    if (m_closed) return;
    m_closed = true;
    engine::RetainGuard guard(this);
    // A short row leads where the first rows do.
    const int target = m_row->count() >= 5 ? ArrayFactory::getInt(m_row, kRowTarget) : 0;
    goTo(target);
    WQEvent::dispatchEvent(WQEvent::create(CLOSE, engine::Array::create()));
}

void FunctionUnlockUI::goTo(int target) {
    MainScene* scenes = MainScene::current();
    MainUI* hub = MainUI::current();
    switch (target) {
        case 0:
            if (hub)
                if (ToolBarUI* bar = hub->getToolBar()) bar->enableAll();
            if (scenes) scenes->showMiJiUI(-1, false);
            break;
        case 1:
            prepare();
            if (hub) hub->showBiWuUI(0, nullptr);
            break;
        case 2:
        case 6:
            prepare();
            if (scenes) scenes->goChuangGuan();
            deselectToolBar();
            break;
        case 3:
            prepare();
            if (scenes) scenes->goJingjichang();
            deselectToolBar();
            break;
        case 4:
        case 5:
        case 7: {
            prepare();
            const int event = target == 4 ? 3 : target == 5 ? 18 : 6;
            if (scenes) scenes->showLilianScene(event);
            deselectToolBar();
            break;
        }
        case 8:
            prepare();
            if (hub) hub->showQiangQinUI(false, false);
            break;
        case 9:
            prepare();
            if (hub) hub->showShejiaoUI(4);
            break;
        case 10:
            prepare();
            WQEvent::dispatchEvent(WQEvent::create(
                HToolBarUI::SHOW_HUODONG_LIST,
                engine::Array::createWith({engine::Integer::create(HuodongDefine::getHuodongId(kEventListEvent))})));
            break;
        default:
            engine::log("FunctionUnlockUI: go-to target %d leads nowhere", target);
            break;
    }
}
