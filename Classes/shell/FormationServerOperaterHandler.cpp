/*
 * Replaces the player's whole formation data with the list from a successful upgrade push; a
 * failure code is dropped without a log line.
 */
#include "shell/FormationServerOperaterHandler.h"

#include "core/GlobalData.h"
#include "data/UserData.h"
#include "data/UserFormationData.h"
#include "shell/PushData.h"

void FormationServerOperaterHandler::initActionHandlers() {
    registerAction(UPGRADE_FORMATION, engine::callfuncO(&FormationServerOperaterHandler::upgrad_formation));
}

void FormationServerOperaterHandler::upgrad_formation(engine::Object* data) {
    const ReplyReader push(data, UPGRADE_FORMATION);
    if (!push.succeeded()) return;
    engine::Array* list = push.arrayAt(1);
    if (!list) {
        push_data::refuse(UPGRADE_FORMATION, "its formation list");
        return;
    }
    if (!GlobalData::user) {
        push_data::refuse(UPGRADE_FORMATION, "a player");
        return;
    }
    // The new object is filled before the player gets it, so the player never holds a half-loaded
    // set, and the old data stays through each early return above.
    UserFormationData* formations = UserFormationData::create();
    if (!formations) return;
    formations->loadAllFromServerData(list, 0);
    GlobalData::user->setUserFormationData(formations);
}
