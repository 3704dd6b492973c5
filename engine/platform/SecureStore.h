#pragma once

#include <array>
#include <string>

namespace engine {

/// Protects small secrets (the remembered password) for storage in the settings store.
///
/// Values are sealed with AES-256-GCM under a random 32-byte key kept in a key file readable
/// by the user alone, created on first use. A sealed value is base64 text of nonce, ciphertext
/// and tag. A value that does not open (another key, altered, not ours) reads as "".
/// Main thread only.
class SecureStore {
public:
    /// The shared store, whose key file lives in the writable folder.
    static SecureStore* getInstance();
    /// Forgets the shared store; the next getInstance() reads the key file again (tests).
    static void destroyInstance();

    /// A store keyed by the file at the full path `keyFilePath` (read or created on first use).
    explicit SecureStore(std::string keyFilePath);
    ~SecureStore();
    SecureStore(const SecureStore&) = delete;
    SecureStore& operator=(const SecureStore&) = delete;

    /// The sealed form of `plain`, or "" when no key is available (logged).
    [[nodiscard]] std::string encrypt(const std::string& plain);
    /// The text sealed in `sealed`, or "" when it does not open with this store's key.
    [[nodiscard]] std::string decrypt(const std::string& sealed);

    [[nodiscard]] const std::string& getKeyFilePath() const { return m_keyFilePath; }

private:
    bool loadKey();
    bool readKeyFile();
    bool createKeyFile();

    std::string m_keyFilePath;
    std::array<unsigned char, 32> m_key{};
    bool m_haveKey = false;
    bool m_keyFailed = false;  // a refused key file is reported once, not on every call
};

}  // namespace engine
