/*
 * Encrypts short strings with AES-256-GCM under a random 32-byte key kept in a file of its own,
 * and returns them as base64 text. encrypt and decrypt both go through loadKey, which reads the
 * key file, or creates it on first use, and remembers the outcome for the life of the object. The
 * sealed bytes are nonce, ciphertext and tag in that order, and decrypt splits them by these fixed
 * sizes. Failures come back as an empty string, not as an exception.
 */
#include "engine/platform/SecureStore.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

constexpr const char* kKeyFileName = "securestore.key";
// Sealed text carries no length fields, so changing the nonce or tag size makes text that is
// already stored undecryptable.
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;
// Settings hold short secrets; anything far larger is not one of ours.
constexpr std::size_t kMaxPlainSize = 16 * 1024;
// Base64 length of the largest sealed value: 12 + 16384 + 16 = 16412 bytes, rounded up to 5471
// groups of three, gives 21884 characters.
constexpr std::size_t kMaxSealedSize = (kNonceSize + kMaxPlainSize + kTagSize + 2) / 3 * 4;

// Built on first use. After destroyInstance the holder is empty, earlier pointers dangle, and the
// next getInstance makes a new store that loads the key afresh.
std::unique_ptr<SecureStore>& sharedStore() {
    static std::unique_ptr<SecureStore> store;
    return store;
}

const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Takes three bytes at a time as four 6-bit indexes. Missing bytes in the last group count as zero
// and their characters become '=': the two bytes "Ma" give "TWE=".
std::string base64Encode(const unsigned char* data, std::size_t size) {
    std::string out;
    out.reserve((size + 2) / 3 * 4);
    for (std::size_t i = 0; i < size; i += 3) {
        const unsigned int b0 = data[i];
        const unsigned int b1 = i + 1 < size ? data[i + 1] : 0;
        const unsigned int b2 = i + 2 < size ? data[i + 2] : 0;
        const unsigned int triple = (b0 << 16) | (b1 << 8) | b2;
        out += kBase64[(triple >> 18) & 63];
        out += kBase64[(triple >> 12) & 63];
        out += i + 1 < size ? kBase64[(triple >> 6) & 63] : '=';
        out += i + 2 < size ? kBase64[triple & 63] : '=';
    }
    return out;
}

// Inverse of kBase64. It gives -1 for '=' as well, so the decoder has to deal with padding before
// it calls this.
int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Strict decoding: whole groups of four, padding only at the end; false on anything else.
bool base64Decode(const std::string& text, std::vector<unsigned char>& out) {
    out.clear();
    if (text.empty() || text.size() % 4 != 0) return false;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int v[4];
        int padding = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + k];
            // Padding may stand only in the third or fourth place of the last group. "TQ==" has
            // two, so only the first of the three decoded bytes is kept, "M". A '=' anywhere else
            // falls through to base64Value and is rejected.
            if (c == '=' && last && k >= 2) {
                v[k] = 0;
                ++padding;
                continue;
            }
            if (padding > 0) return false;  // data after padding
            v[k] = base64Value(c);
            if (v[k] < 0) return false;
        }
        const unsigned int triple = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
        out.push_back(static_cast<unsigned char>(triple >> 16));
        if (padding < 2) out.push_back(static_cast<unsigned char>(triple >> 8));
        if (padding < 1) out.push_back(static_cast<unsigned char>(triple));
    }
    return true;
}

struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

// write() may take fewer bytes than asked, so this continues from where it stopped. An interrupted
// call is repeated; a result of zero counts as failure, so the loop cannot spin without progress.
bool writeAll(int fd, const unsigned char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Makes the new directory entry durable, so that a crash cannot forget a key already used.
void syncParentFolder(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // The slash stays in the folder name, so a file directly under the root gives "/" and not an
    // empty path.
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Not reported as a failure: the key file is already in place by now, and only its durability
    // across a crash is at stake.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

SecureStore* SecureStore::getInstance() {
    std::unique_ptr<SecureStore>& store = sharedStore();
    if (!store) store = std::make_unique<SecureStore>(FileUtils::getInstance()->getWritablePath() + kKeyFileName);
    return store.get();
}

void SecureStore::destroyInstance() { sharedStore().reset(); }

SecureStore::SecureStore(std::string keyFilePath) : m_keyFilePath(std::move(keyFilePath)) {}

// Unlike a plain memset, OPENSSL_cleanse is not optimised away when the memory is about to be
// released.
SecureStore::~SecureStore() { OPENSSL_cleanse(m_key.data(), m_key.size()); }

bool SecureStore::loadKey() {
    if (m_haveKey) return true;
    if (m_keyFailed) return false;
    // The second read covers a race: if another process links its key after the first read,
    // createKeyFile fails at link() and that process's key is used. A complete failure is
    // remembered, so this object neither tries nor logs again.
    m_haveKey = readKeyFile() || createKeyFile() || readKeyFile();
    if (!m_haveKey) {
        m_keyFailed = true;
        log("SecureStore: no usable key file at %s; secrets are not kept", m_keyFilePath.c_str());
    }
    return m_haveKey;
}

bool SecureStore::readKeyFile() {
    // O_NOFOLLOW makes open fail if the key path itself is a symbolic link.
    const int fd = ::open(m_keyFilePath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    struct stat info {};
    // A file of any size other than 32 bytes is refused before reading, so a truncated key is
    // never padded out with zeros.
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size == static_cast<off_t>(m_key.size());
    std::size_t got = 0;
    while (ok && got < m_key.size()) {
        const ssize_t n = ::read(fd, m_key.data() + got, m_key.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            ok = false;
        else
            got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // The bytes are read straight into m_key, so a failed read could leave part of a key there.
    if (!ok) OPENSSL_cleanse(m_key.data(), m_key.size());
    return ok;
}

bool SecureStore::createKeyFile() {
    // The key stays local until it has been linked into place. Setting m_key earlier could encrypt
    // secrets under a key that is lost when the program ends.
    std::array<unsigned char, 32> key{};
    if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1) {
        log("SecureStore: no random source");
        return false;
    }
    // Written whole under a private temporary name, then linked into place: a reader never
    // sees half a key, and link() refuses to replace a key another run created meanwhile.
    const std::string temp = m_keyFilePath + ".new." + std::to_string(::getpid());
    ::unlink(temp.c_str());
    // O_EXCL insists on creating the file itself, which is why a leftover of the same name is
    // removed first.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        OPENSSL_cleanse(key.data(), key.size());
        return false;
    }
    // fchmod sets the exact mode whatever the umask is. The fsync comes before link(), so the
    // final name does not appear before the key bytes have been flushed.
    bool ok = ::fchmod(fd, 0600) == 0 && writeAll(fd, key.data(), key.size()) && ::fsync(fd) == 0;
    // close() stands first in the condition so that it runs even after an earlier failure.
    ok = ::close(fd) == 0 && ok;
    // link() gives the same file a second name, so removing the temporary name afterwards leaves
    // the key file intact.
    ok = ok && ::link(temp.c_str(), m_keyFilePath.c_str()) == 0;
    ::unlink(temp.c_str());
    if (ok) syncParentFolder(m_keyFilePath);
    if (ok) m_key = key;
    OPENSSL_cleanse(key.data(), key.size());
    return ok;
}

std::string SecureStore::encrypt(const std::string& plain) {
    if (plain.size() > kMaxPlainSize) {
        log("SecureStore: refusing a %zu-byte secret", plain.size());
        return "";
    }
    if (!loadKey()) return "";
    // A 5-byte secret takes 12 + 5 + 16 = 33 bytes, or 44 base64 characters. An empty secret still
    // gives 28 bytes, or 40 characters, so its sealed text differs from the "" of a failure.
    std::vector<unsigned char> sealed(kNonceSize + plain.size() + kTagSize);
    unsigned char* nonce = sealed.data();
    unsigned char* body = nonce + kNonceSize;
    unsigned char* tag = body + plain.size();
    // Every call needs a fresh nonce: GCM loses its protection when a nonce repeats under one key.
    // It also makes equal secrets encrypt to different texts.
    if (RAND_bytes(nonce, static_cast<int>(kNonceSize)) != 1) return "";
    CipherContext context(EVP_CIPHER_CTX_new());
    int length = 0;
    int finalLength = 0;
    // The order matters: choose the cipher, set the nonce length, then supply key and nonce, and
    // fetch the tag only after the final step. GCM ciphertext is as long as its input, so the body
    // exactly fills the space before the tag.
    const bool ok =
        context && EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceSize), nullptr) == 1 &&
        EVP_EncryptInit_ex(context.get(), nullptr, nullptr, m_key.data(), nonce) == 1 &&
        EVP_EncryptUpdate(context.get(), body, &length, reinterpret_cast<const unsigned char*>(plain.data()),
                          static_cast<int>(plain.size())) == 1 &&
        EVP_EncryptFinal_ex(context.get(), body + length, &finalLength) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize), tag) == 1;
    if (!ok) {
        log("SecureStore: encryption failed");
        return "";
    }
    return base64Encode(sealed.data(), sealed.size());
}

std::string SecureStore::decrypt(const std::string& sealedText) {
    // Checking the length first bounds the memory that decoding can take.
    if (sealedText.empty() || sealedText.size() > kMaxSealedSize) return "";
    std::vector<unsigned char> sealed;
    // Malformed text is refused before loadKey, so it does not cause a key file to be created. The
    // minimum of 28 bytes also keeps the bodySize subtraction from wrapping around.
    if (!base64Decode(sealedText, sealed) || sealed.size() < kNonceSize + kTagSize) return "";
    if (!loadKey()) return "";
    const unsigned char* nonce = sealed.data();
    const unsigned char* body = nonce + kNonceSize;
    const std::size_t bodySize = sealed.size() - kNonceSize - kTagSize;
    unsigned char* tag = sealed.data() + kNonceSize + bodySize;
    std::vector<unsigned char> plain(bodySize + 1);  // never empty, so data() is valid
    CipherContext context(EVP_CIPHER_CTX_new());
    int length = 0;
    int finalLength = 0;
    // The tag has to be set before EVP_DecryptFinal_ex, which checks it and fails if the key,
    // nonce, ciphertext or tag does not match. Until then the bytes in `plain` are unverified.
    const bool ok =
        context && EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceSize), nullptr) == 1 &&
        EVP_DecryptInit_ex(context.get(), nullptr, nullptr, m_key.data(), nonce) == 1 &&
        EVP_DecryptUpdate(context.get(), plain.data(), &length, body, static_cast<int>(bodySize)) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize), tag) == 1 &&
        EVP_DecryptFinal_ex(context.get(), plain.data() + length, &finalLength) == 1;
    std::string result;
    // Copied only after the tag check has passed. A secret that was empty also gives "", so
    // callers cannot tell it from a failure.
    if (ok) result.assign(reinterpret_cast<const char*>(plain.data()), static_cast<std::size_t>(length + finalLength));
    // Runs on failure too, since the update step may already have written decrypted bytes. The
    // returned string is a separate copy that is not wiped here.
    OPENSSL_cleanse(plain.data(), plain.size());
    return result;
}

}  // namespace engine
