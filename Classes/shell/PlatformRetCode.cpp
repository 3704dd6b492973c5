#include "shell/PlatformRetCode.h"

#include <iterator>

#include "core/TextManager.h"
#include "net/ReplyReader.h"

namespace {

constexpr const char* kGenericRefusal = "tqd_134";

// Indexed by code; SUCCESS refuses nothing and SERVER_STATE_ERROR carries its own text.
constexpr const char* kRefusalTexts[] = {
    kGenericRefusal,              // SUCCESS
    "tqd_301",                    // CREATE_FAILED
    "AccountSocketError",         // SOCECT_ERROR
    "AccountBadRequest",          // BAD_REQUEST
    "tqd_303",                    // WRONG_PASSWD
    "tqd_305",                    // INVALID_PLATFORM
    "tqd_308",                    // DUPLICATE_USER
    "tqd_310",                    // INVALID_USERNAME
    "tqd_309",                    // INVALID_PASSWD
    "AccountNotSignedIn",         // USER_NOTLOGINED
    "AccountSignedInElsewhere",   // DUPLICATE_LOGIN
    "AccountCharacterFailed",     // CREATE_CHARFAILED
    "AccountRegistrationClosed",  // NOT_OPENREGIST
    "AccountUnknownName",         // LOGIN_UNAME_ERROR
    "tqd_311",                    // REG_DUNPLICATE_USER
    "tqd_312",                    // CHANGE_PSD_TIYAN
    "tqd_313",                    // CHANGE_PSD_OLDPSD
    "tqd_315",                    // BIND_NO_TIYAN
    kGenericRefusal,              // SERVER_STATE_ERROR without a text
};
static_assert(std::size(kRefusalTexts) == PlatformRetCode::SERVER_STATE_ERROR + 1);

}  // namespace

const char* PlatformRetCode::refusalTextId(int code) {
    if (code < 0 || code >= static_cast<int>(std::size(kRefusalTexts))) return kGenericRefusal;
    return kRefusalTexts[code];
}

std::string PlatformRetCode::refusalText(const ReplyReader& reply) {
    if (reply.code() == SERVER_STATE_ERROR) {
        std::string own = reply.textAt(1);
        if (!own.empty()) return own;
    }
    return TextManager::getInstance()->getTextByTid(refusalTextId(reply.code()));
}
