/*
 * Builds the announcement layer and lays a web view owned by the host application over its
 * picture. That view is not a child node, so its place has to be worked out in window pixels and
 * it has to be removed by an explicit call. m_webView records whether one was opened; closing and
 * destruction share the removal that checks it.
 */
#include "rewards_shop/HuodongNotifyUI.h"

#include <algorithm>

#include "core/Global.h"
#include "core/HostBridge.h"
#include "core/WQEvent.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "ui/MaskImage.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"

namespace {
constexpr float kDesignWidth = 640, kDesignHeight = 960;
constexpr float kCloseTop = 870;
constexpr const char* kPicture = "ui/gonggao.png";
}  // namespace

HuodongNotifyUI::PixelRect HuodongNotifyUI::webViewRect(engine::Size frame, float left, float top) {
    // One scale serves both axes. In a 1080 x 1920 window s is min(1.6875, 2) = 1.6875, the design
    // area becomes 1080 x 1620 and my is 150; left 136 and top 227 then give x 229, y 533 and a
    // view of 607 x 928.
    const float s = std::min(frame.width / kDesignWidth, frame.height / kDesignHeight);
    int mx = 0, my = 0;
    const int designWidth = static_cast<int>(kDesignWidth * s);
    const int designHeight = static_cast<int>(kDesignHeight * s);
    if (static_cast<int>(frame.width) != designWidth)
        mx = static_cast<int>((frame.width - static_cast<float>(designWidth)) / 2);
    else if (static_cast<int>(frame.height) != designHeight)
        my = static_cast<int>((frame.height - static_cast<float>(designHeight)) / 2);
    PixelRect rect;
    rect.x = static_cast<int>(left * s) + mx;
    rect.y = static_cast<int>(top * s) + my;
    rect.width = static_cast<int>(kViewWidth * s);
    rect.height = static_cast<int>(kViewHeight * s);
    return rect;
}

HuodongNotifyUI* HuodongNotifyUI::create() { return finishCreate(new HuodongNotifyUI()); }

HuodongNotifyUI::~HuodongNotifyUI() {
    // Covers a layer destroyed without its close button being pressed.
    removeWebView();
    if (m_close)
        m_close->removeTargetWithActionForControlEvents(this, engine::controlSelector(&HuodongNotifyUI::onClose),
                                                        engine::ControlEvent::kTouchUpInside);
}

void HuodongNotifyUI::wqviewinit() {
    if (MaskImage* dim = MaskImage::create("cardmask.png", kDesignWidth, kDesignHeight, 0.6f, false)) {
        dim->setxas3(0);
        dim->setyas3(0);
        addChild(dim);
        dim->enableLock(true);
    }
    m_picture = WQImage::createWithFile(kPicture);
    if (m_picture) {
        m_picture->setxas3(kPictureX);
        m_picture->setyas3(kPictureY);
        addChild(m_picture);
    }
    m_close = WQButton::create("btn_close_0.png");
    m_close->setName("gonggao_close");
    m_close->setxas3((kDesignWidth - m_close->getwidth()) / 2);
    m_close->setyas3(kCloseTop);
    m_close->addTargetWithActionForControlEvents(this, engine::controlSelector(&HuodongNotifyUI::onClose),
                                                 engine::ControlEvent::kTouchUpInside);
    addChild(m_close);
    // Only a web address reaches the web view: a page address from the login reply that is not
    // http(s) opens none.
    if (!HostCalls::isWebAddress(Global::HuodongPageURL)) {
        engine::log("HuodongNotifyUI: the event page \"%s\" is no web address; no web view",
                    Global::HuodongPageURL.c_str());
        // m_webView stays false, so closing later makes no host call; picture and close button are
        // already in place.
        return;
    }
    const float left = (m_picture ? m_picture->getxas3() : kPictureX) + kViewLeft;
    const float top = (m_picture ? m_picture->getyas3() : kPictureY) + kViewTop;
    const PixelRect rect = webViewRect(engine::Director::getInstance()->getFrameSize(), left, top);
    HostCalls::initWebView(rect.x, rect.y, rect.width, rect.height);
    HostCalls::showURL(Global::HuodongPageURL);
    m_webView = true;
}

void HuodongNotifyUI::removeWebView() {
    if (!m_webView) return;
    // Cleared first, so onClose followed by the destructor removes the view once.
    m_webView = false;
    HostCalls::removeWebView();
}

void HuodongNotifyUI::onClose(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    // A listener may drop the last reference to this layer during the dispatch.
    engine::RetainGuard keep(this);
    removeWebView();
    WQEvent::dispatchEvent(WQEvent::create(CLOSE, engine::Array::create()));
}
