#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "WireClient.h"
#include "engine/platform/Md5.h"
#include "standin/ReplyArray.h"
#include "standin/StandinServers.h"
#include "support/EngineFixture.h"

namespace standin_testing {

namespace fs = std::filesystem;

inline std::string md5(const std::string& text) { return engine::Md5::hexDigest(text); }

/// The JSON text of an array, built as a reply is.
using Json = standin::ReplyArray;

/// Element `i` of a reply; null when it is missing.
inline const rapidjson::Value& at(const rapidjson::Value& data, rapidjson::SizeType i) {
    static const rapidjson::Value none;
    return data.IsArray() && i < data.Size() ? data[i] : none;
}

/// Number of elements of an array; 0 for anything else.
inline rapidjson::SizeType sizeOf(const rapidjson::Value& data) { return data.IsArray() ? data.Size() : 0; }

/// Element `i` of a reply as an int; -999 when it is missing or not an int.
inline int intAt(const rapidjson::Value& data, rapidjson::SizeType i) {
    return data.IsArray() && i < data.Size() && data[i].IsInt() ? data[i].GetInt() : -999;
}

/// Element `i` of a reply as a text; "<none>" when it is missing or not a text.
inline std::string textAt(const rapidjson::Value& data, rapidjson::SizeType i) {
    return data.IsArray() && i < data.Size() && data[i].IsString() ? data[i].GetString() : "<none>";
}

inline std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The JSON of a file (a parse error when it is missing or unsound).
inline rapidjson::Document parseFile(const fs::path& path) {
    rapidjson::Document doc;
    doc.Parse(readText(path).c_str());
    return doc;
}

inline void writeText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

/// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "standin-test-XXXXXX").string();
        if (mkdtemp(pattern.data())) m_path = pattern;
    }
    ~TempDir() {
        std::error_code error;
        if (!m_path.empty()) fs::remove_all(m_path, error);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    [[nodiscard]] const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

/// The shipped sample world in a temporary folder, to be changed by a test.
inline void copySampleWorld(const fs::path& to, bool withLoginReply = true) {
    for (const char* name : {"accounts.json", "servers.json", "login_reply.json", "formations.json"}) {
        fs::path from = fs::path(STANDIN_WORLD_DIR) / name;
        if (!withLoginReply && std::string(name) == "login_reply.json") continue;
        std::error_code error;
        if (fs::exists(from, error)) fs::copy_file(from, to / name, fs::copy_options::overwrite_existing, error);
    }
}

/// The three servers on free ports over the sample world, a client on each, and the log.
class StandinTest : public ::testing::Test {
protected:
    void SetUp() override { startServers(options()); }

    /// Ports 0, the shipped world, a short run time.
    static standin::StandinServers::Options options() {
        standin::StandinServers::Options options;
        options.ports = standin::StandinConfig{0, 0, 0};
        options.maxRunTime = std::chrono::seconds(60);
        return options;
    }

    void startServers(const standin::StandinServers::Options& options) {
        account.close();
        gameData.close();
        chat.close();
        servers.reset();
        servers = std::make_unique<standin::StandinServers>(options);
        ASSERT_TRUE(servers->start());
        ASSERT_TRUE(account.connect(servers->account().port()));
        ASSERT_TRUE(gameData.connect(servers->gameData().port()));
        ASSERT_TRUE(chat.connect(servers->chat().port()));
    }

    /// Stops the servers, so that every line they logged can be read safely.
    const std::vector<std::string>& stopAndReadLog() {
        servers->stop();
        return log.lines();
    }

    rapidjson::Document login(const std::string& name, const std::string& typedPassword) {
        return account.call("PLT.LOGIN_PLAT",
                            Json().add(name).add(md5(typedPassword)).add("appstore").addFlag(false).text());
    }

    rapidjson::Document registerAccount(const std::string& name, const std::string& typedPassword) {
        return account.call("PLT.REG_PLAT",
                            Json().add(name).add(md5(typedPassword)).add("appstore").addFlag(false).text());
    }

    /// The account server's player id on `serverId` for the account logged in on `account`.
    int enterServer(int serverId) { return intAt(account.call("PLT.LOGOUT_PLAT", Json().add(serverId).text()), 1); }

    rapidjson::Document loginServer(int playerId, int userId, const std::string& name) {
        return gameData.call("SS.LOGIN_SERVER", Json().add(playerId).add(userId).add(name).text());
    }

    testing_support::LogCapture log;  // before the servers: it outlives their threads
    std::unique_ptr<standin::StandinServers> servers;
    WireClient account;
    WireClient gameData;
    WireClient chat;
};

}  // namespace standin_testing
