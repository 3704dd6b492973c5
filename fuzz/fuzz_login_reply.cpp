// The game server's login reply into the player state, then a few one-second ticks: whatever
// the server sends, reading it must not crash. The configuration tables are the shipped ones.
#include <cstddef>
#include <cstdint>

#include "core/CJSONUtil.h"
#include "core/GlobalData.h"
#include "core/TextManager.h"
#include "data/UserData.h"
#include "data/UserLoginData.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Object.h"
#include "managers/SysDataConfig.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogToStderr(false);
    TextManager::getInstance()->initConfig("language/language.xml");
    SysDataConfig::loadSysCardInfos();
    engine::drainAutoreleasePool();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Array* reply = CJSONUtil::ArrayFromJSONString(reinterpret_cast<const char*>(data), size);
    if (reply) {
        auto* user = new UserData();
        GlobalData::user = user;
        user->fromArray(reply);
        for (int i = 0; i < 3; ++i) user->onTimer(nullptr);
        GlobalData::user = nullptr;
        user->release();

        // The account server's login reply has the same road into its record.
        UserLoginData* login = UserLoginData::create();
        login->parseData(reply);
    }
    engine::drainAutoreleasePool();
    return 0;
}
