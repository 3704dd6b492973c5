#pragma once

#include <cstdint>
#include <string>

namespace standin {

/// The three ports of the stand-in servers, read from "standin.json". The account port is
/// the one in the game's "config/config.xml"; the server list hands out the other two.
struct StandinConfig {
    std::uint16_t accountPort = 7101;
    std::uint16_t gameDataPort = 7102;
    std::uint16_t chatPort = 7103;

    /// Reads `path`; false (logged) when it is unreadable, names a host other than 127.0.0.1
    /// or holds a port outside 0 to 65535 (0: any free port). Keys it lacks keep their value.
    bool load(const std::string& path);

    /// The file beside the sample world in the source tree.
    [[nodiscard]] static std::string defaultPath();
};

}  // namespace standin
