#pragma once

#include "net/BaseRespHandler.h"
#include "net/CommandNames.h"

/// The "FORMATION_SERVER_OP" push handler of the game-data connection: the server replaces the
/// player's formations.
class FormationServerOperaterHandler : public BaseRespHandler, public FormationServerOperaterHandlerNames {
public:
    RECORD_CREATE_FUNC(FormationServerOperaterHandler)

    void initActionHandlers() override;

    /// [code, formation list]: code 0 makes a new formation record from the list the
    /// player's; any other code does nothing.
    void upgrad_formation(engine::Object* data);
};
