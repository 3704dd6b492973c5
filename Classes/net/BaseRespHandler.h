#pragma once

#include <string>

#include "data/BasicInfo.h"

class HashMap;

/// Base of the push handlers: a connection keeps one per module name and hands it every push
/// (call id -1) of that module. A handler maps full command names to its own member callbacks,
/// registers that map on the first push it receives, and calls the member with the push's data.
class BaseRespHandler : public BasicInfo {
public:
    RECORD_CREATE_FUNC(BaseRespHandler)
    ~BaseRespHandler() override;

    /// Creates the action map; false when that fails.
    bool init() override;

    /// Runs one push: registers the actions on first use (even when this command is not among
    /// them), then calls the member registered under `command` with `data` (which may be null).
    /// An unregistered command is logged and ignored.
    virtual void handleResp(const std::string& command, engine::Object* data);
    /// Subclasses put their (command -> member) pairs here with `registerAction`; nothing in
    /// the base.
    virtual void initActionHandlers() {}

    /// True once the actions have been registered.
    [[nodiscard]] bool isActionsInitialised() const { return m_initialised; }
    /// Number of registered actions.
    [[nodiscard]] int actionCount() const;

protected:
    /// Stores `member` of this handler under `command`; a second registration under the same
    /// name replaces the first. A null member registers nothing.
    void registerAction(const std::string& command, engine::SelCallFuncO member);

private:
    HashMap* m_actions = nullptr;
    bool m_initialised = false;
};
