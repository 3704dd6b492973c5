/*
 * Gives a node a design-sized box and ties its touch and key input to its time on stage. The
 * setters store the wanted state and reach a dispatcher only while the layer is running; onEnter
 * applies whatever was stored and onExit withdraws it. A touch setting is changed on stage by
 * dropping the registration and making a new one from the current fields.
 */
#include "engine/scene/Layer.h"

#include "engine/event/KeypadDispatcher.h"
#include "engine/platform/Director.h"

namespace engine {

Layer* Layer::create() {
    auto* layer = new Layer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool Layer::init() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getDesignSize());
    return true;
}

Layer::~Layer() {
    // Covers a layer destroyed without onExit; Node's destructor removes only a registration made
    // through registerTouch.
    dropTouchRegistrations();
    KeypadDispatcher::getInstance()->removeDelegate(this);
}

void Layer::registerWithTouchDispatcher() {
    auto* dispatcher = TouchDispatcher::getInstance();
    if (m_touchMode == TouchMode::OneByOne)
        dispatcher->addTargetedReceiver(this, m_touchPriority, m_swallows);
    else
        dispatcher->addStandardReceiver(this, m_touchPriority);
}

void Layer::dropTouchRegistrations() {
    // The dispatcher forgets every registration of the node, so the node's own record goes too.
    unregisterTouch();
    // Needed besides unregisterTouch, which returns early unless registerTouch was used;
    // registerWithTouchDispatcher does not set that flag.
    TouchDispatcher::getInstance()->removeReceiver(this);
}

void Layer::refreshTouchRegistration() {
    // Off stage the new setting just waits in its field for onEnter.
    if (!isRunning()) return;
    dropTouchRegistrations();
    if (m_touchEnabled) registerWithTouchDispatcher();
}

void Layer::setTouchEnabled(bool enabled) {
    if (m_touchEnabled == enabled) return;
    m_touchEnabled = enabled;
    refreshTouchRegistration();
}

void Layer::setTouchMode(TouchMode mode) {
    if (m_touchMode == mode) return;
    m_touchMode = mode;
    if (m_touchEnabled) refreshTouchRegistration();
}

void Layer::setSwallowsTouches(bool swallows) {
    if (m_swallows == swallows) return;
    m_swallows = swallows;
    if (m_touchEnabled) refreshTouchRegistration();
}

void Layer::setTouchPriority(int priority) {
    if (m_touchPriority == priority) return;
    m_touchPriority = priority;
    if (m_touchEnabled) refreshTouchRegistration();
}

void Layer::setKeypadEnabled(bool enabled) {
    if (m_keypadEnabled == enabled) return;
    m_keypadEnabled = enabled;
    if (!isRunning()) return;
    if (enabled)
        KeypadDispatcher::getInstance()->addDelegate(this);
    else
        KeypadDispatcher::getInstance()->removeDelegate(this);
}

void Layer::onEnter() {
    // Runs before Node::onEnter, so the layer registers ahead of children that do so in their own
    // onEnter.
    if (m_touchEnabled) registerWithTouchDispatcher();
    if (m_keypadEnabled) KeypadDispatcher::getInstance()->addDelegate(this);
    Node::onEnter();
}

void Layer::onExit() {
    if (m_touchEnabled) dropTouchRegistrations();
    if (m_keypadEnabled) KeypadDispatcher::getInstance()->removeDelegate(this);
    Node::onExit();
}

}  // namespace engine
