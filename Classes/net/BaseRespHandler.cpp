/*
 * Dispatches pushes by command name: the first push fills the action map through the subclass's
 * hook, then the callback found for the command, if any, is run.
 */
#include "net/BaseRespHandler.h"

#include "core/HashMap.h"
#include "core/WQCallbackContainer.h"
#include "engine/base/Log.h"

BaseRespHandler::~BaseRespHandler() { engine::safeRelease(m_actions); }

bool BaseRespHandler::init() {
    if (m_actions) return true;
    m_actions = new HashMap();
    return true;
}

int BaseRespHandler::actionCount() const { return m_actions ? m_actions->size() : 0; }

void BaseRespHandler::handleResp(const std::string& command, engine::Object* data) {
    // The member may replace this handler in its connection's registry: stay alive for the call.
    engine::RetainGuard keepSelf(this);
    if (!m_initialised) {
        // Set before the hook runs, so a push handled from inside it does not register the actions
        // again.
        m_initialised = true;
        initActionHandlers();
    }
    auto* action = m_actions ? engine::as<WQCallbackContainer>(m_actions->get(command)) : nullptr;
    if (!action) {
        engine::log("action:%s is not found", command.c_str());
        return;
    }
    // A member that registers its own command again replaces this container in the map; the guard
    // keeps it alive until the call returns.
    engine::RetainGuard keepAction(action);
    action->useCallback(data);
}

void BaseRespHandler::registerAction(const std::string& command, engine::SelCallFuncO member) {
    if (!member || !m_actions) return;
    auto* action = new WQCallbackContainer();
    action->setCallBackFunc(this, member, nullptr);
    m_actions->put(command, action);
    action->release();
}
