/*
 * Hashes the text in one OpenSSL call and spells out the digest bytes as hexadecimal, or gives an
 * empty string when the digest fails.
 */
#include "engine/platform/Md5.h"

#include <openssl/evp.h>

#include "engine/base/Log.h"

namespace engine {

std::string Md5::hexDigest(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr) != 1 || length != 16) {
        log("Md5: digest unavailable");
        return "";
    }
    static const char kHex[] = "0123456789abcdef";
    std::string hex(2 * length, '0');
    for (unsigned int i = 0; i < length; ++i) {
        // The high four bits come first: 0x3a becomes "3a".
        hex[2 * i] = kHex[digest[i] >> 4];
        hex[2 * i + 1] = kHex[digest[i] & 0x0f];
    }
    return hex;
}

}  // namespace engine
