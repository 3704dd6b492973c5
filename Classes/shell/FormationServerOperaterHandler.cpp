#include "shell/FormationServerOperaterHandler.h"

#include "core/GlobalData.h"
#include "data/UserData.h"
#include "data/UserFormationData.h"
#include "shell/PushData.h"

void FormationServerOperaterHandler::initActionHandlers() {
    registerAction(UPGRADE_FORMATION, engine::callfuncO(&FormationServerOperaterHandler::upgrad_formation));
}

void FormationServerOperaterHandler::upgrad_formation(engine::Object* data) {
    RecordReader push(data);
    if (push.intAt(0, -1) != 0) return;
    if (!push.arrayAt(1)) {
        push_data::refuse(UPGRADE_FORMATION, "its formation list");
        return;
    }
    if (!GlobalData::user) {
        push_data::refuse(UPGRADE_FORMATION, "a player");
        return;
    }
    UserFormationData* formations = UserFormationData::create();
    if (!formations) return;
    formations->loadAllFromServerData(push.arrayAt(1), 0);
    GlobalData::user->setUserFormationData(formations);
}
