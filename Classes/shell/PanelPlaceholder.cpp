#include "shell/PanelPlaceholder.h"

#include "core/DesignSize.h"
#include "core/TextManager.h"
#include "core/WQEvent.h"
#include "engine/base/Log.h"
#include "engine/event/NotificationCenter.h"
#include "engine/event/Scheduler.h"
#include "ui/MaskImage.h"
#include "ui/TextFieldManager.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

PanelPlaceholder* PanelPlaceholder::create(const std::string& className, engine::Array* args,
                                           const std::string& initOkName, bool withEvent) {
    auto* panel = new PanelPlaceholder();
    panel->m_className = className;
    panel->m_args.reset(args);
    panel->m_initOkName = initOkName;
    panel->m_withEvent = withEvent;
    return finishCreate(panel);
}

PanelPlaceholder::~PanelPlaceholder() { engine::Scheduler::getInstance()->unscheduleAll(this); }

void PanelPlaceholder::wqviewinit() {
    FullScreenUI::wqviewinit();
    engine::log("PanelPlaceholder: %s is not built yet", m_className.c_str());
    if (WQImage* background = WQImage::create(BACKGROUND_IMAGE)) {
        background->setxas3(0);
        background->setyas3(0);
        addChild(background);
    }
    // Nothing beneath the panel takes its taps; the tool bar's strip below stays free.
    if (MaskImage* shield = MaskImage::create("cardmask.png", design_size::kWidth, kHeight, 0.0f, false)) {
        shield->setxas3(0);
        shield->setyas3(0);
        addChild(shield);
    }
    WQLabel* name = TextFieldManager::createEdgeYellowText(560, 60, m_className);
    name->setfontSize(36);
    name->setxas3(40);
    name->setyas3(300);
    addChild(name);
    WQLabel* line =
        TextFieldManager::createCommonText(520, 120, TextManager::getInstance()->getTextByTid(NOT_BUILT_TID),
                                           TextFieldManager::DEFAULT_FONT, 26, TextFieldManager::WHITE_TEXT_COLOR);
    line->setxas3(60);
    line->setyas3(380);
    addChild(line);
    showBackBar(TITLE_IMAGE);
    postInitOkAgain();
}

void PanelPlaceholder::postInitOkAgain() {
    if (m_initOkName.empty()) return;
    // Not a node's own timer: a page being prepared is off stage, where those wait.
    engine::Scheduler::getInstance()->schedule(this, engine::schedule(&PanelPlaceholder::postInitOk), 0.0f, 0, 0.0f,
                                               false);
}

void PanelPlaceholder::onBackBarClicked(engine::Object* object) {
    if (m_closeNotification.empty()) {
        FullScreenUI::onBackBarClicked(object);
        return;
    }
    if (object) object->release();
    engine::RetainGuard guard(this);
    engine::NotificationCenter::getInstance()->postNotification(m_closeNotification);
}

void PanelPlaceholder::setArgs(engine::Array* args) { m_args.reset(args); }

void PanelPlaceholder::postInitOk(float /*dt*/) {
    engine::RetainGuard guard(this);
    engine::Scheduler::getInstance()->unscheduleAll(this);
    if (m_withEvent)
        WQEvent::dispatchEvent(WQEvent::create(m_initOkName));
    else
        engine::NotificationCenter::getInstance()->postNotification(m_initOkName);
}
