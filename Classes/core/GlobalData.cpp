#include "core/GlobalData.h"

#include "engine/base/Log.h"
#include "engine/base/Object.h"

namespace {
GlobalData::LoginDataHooks s_hooks;
}

void GlobalData::setLoginDataHooks(const LoginDataHooks& hooks) { s_hooks = hooks; }

void GlobalData::setUserLoginData(engine::Array* reply) {
    if (!s_hooks.create || !s_hooks.asObject) {
        engine::log("GlobalData: no login record type installed");
        return;
    }
    setUserLoginData(s_hooks.create(reply));
}

void GlobalData::setUserLoginData(UserLoginData* record) {
    if (record == userLoginData) return;
    if (record && !s_hooks.asObject) {
        engine::log("GlobalData: no login record type installed");
        return;
    }
    if (record) s_hooks.asObject(record)->retain();
    clearUserLoginData();
    userLoginData = record;
}

void GlobalData::clearUserLoginData() {
    UserLoginData* old = userLoginData;
    userLoginData = nullptr;
    if (old && s_hooks.asObject) s_hooks.asObject(old)->release();
}
