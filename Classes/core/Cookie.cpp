/*
 * Reads and writes the device's remembered settings through the engine's key/value store.
 * Per-account values go through `accountKey`, while the last login name has one bare key, so it
 * can be read before any account is known. Nothing is held here between calls. Passwords take a
 * detour through `SecureStore` in both directions, so the store receives only the sealed text.
 */
#include "core/Cookie.h"

#include "core/LocalCacheDefine.h"
#include "engine/base/Log.h"
#include "engine/platform/SecureStore.h"
#include "engine/platform/UserDefault.h"

namespace {

// For cache "appstore.bob" and key "k" this gives "appstore.bob.k". A setter and its getter meet
// only when both are given the same cache name.
std::string accountKey(const std::string& cache, const char* key) { return cache + "." + key; }

// Fetched on each call and not kept, because `GameShutdown::run` destroys the instance and a saved
// pointer would dangle.
engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

}  // namespace

std::string Cookie::getLastLoginName() { return store()->getStringForKey(LocalCacheDefine::LAST_LOGIN_USER); }

void Cookie::setLastLoginName(const std::string& cache) {
    store()->setStringForKey(LocalCacheDefine::LAST_LOGIN_USER, cache);
}

void Cookie::setCachedUserName(const std::string& cache, const std::string& name) {
    store()->setStringForKey(accountKey(cache, LocalCacheDefine::CACHED_UNAME), name);
}

std::string Cookie::getCachedUserName(const std::string& cache) {
    return store()->getStringForKey(accountKey(cache, LocalCacheDefine::CACHED_UNAME));
}

void Cookie::setCachedUserPassword(const std::string& cache, const std::string& password) {
    std::string sealed;
    if (!password.empty()) {
        sealed = engine::SecureStore::getInstance()->encrypt(password);
        // Without a key the password is not remembered at all, never kept as typed.
        if (sealed.empty()) engine::log("Cookie: the password cannot be protected and is not remembered");
    }
    // Written in every case: an empty `sealed`, from an empty password or a failed encryption,
    // overwrites the password stored earlier.
    store()->setStringForKey(accountKey(cache, LocalCacheDefine::CACHED_PASSWD), sealed);
}

std::string Cookie::getCachedUserPassword(const std::string& cache) {
    const std::string sealed = store()->getStringForKey(accountKey(cache, LocalCacheDefine::CACHED_PASSWD));
    // Empty text means nothing is remembered, so decryption is not attempted.
    return sealed.empty() ? "" : engine::SecureStore::getInstance()->decrypt(sealed);
}

// Changes the switch alone; a stored password stays until `setCachedUserPassword` overwrites it.
void Cookie::setPasswordCached(const std::string& cache, bool on) {
    store()->setIntegerForKey(accountKey(cache, LocalCacheDefine::IS_CACHE_PASSWD), on ? 1 : 0);
}

void Cookie::setAutoLogin(const std::string& cache, bool on) {
    store()->setIntegerForKey(accountKey(cache, LocalCacheDefine::IS_AUTO_LOGIN), on ? 1 : 0);
}

void Cookie::setTiyanState(const std::string& cache, int value) {
    store()->setIntegerForKey(accountKey(cache, LocalCacheDefine::IS_TIYAN_ACCOUNT), value);
}

int Cookie::getTiyanState(const std::string& cache) {
    return store()->getIntegerForKey(accountKey(cache, LocalCacheDefine::IS_TIYAN_ACCOUNT));
}

// The number is stored as passed, not reduced to 0 or 1. A stored 0 reads the same as a setting
// never made.
void Cookie::setMusicState(const std::string& cache, int value) {
    store()->setIntegerForKey(accountKey(cache, LocalCacheDefine::PLAY_MUSIC), value);
}

int Cookie::getMusicState(const std::string& cache) {
    return store()->getIntegerForKey(accountKey(cache, LocalCacheDefine::PLAY_MUSIC));
}

void Cookie::setYinxiaoState(const std::string& cache, int value) {
    store()->setIntegerForKey(accountKey(cache, LocalCacheDefine::PLAY_YINXIAO), value);
}

int Cookie::getYinxiaoState(const std::string& cache) {
    return store()->getIntegerForKey(accountKey(cache, LocalCacheDefine::PLAY_YINXIAO));
}
