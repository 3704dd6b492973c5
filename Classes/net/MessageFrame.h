#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/CJSONUtil.h"

class CGameSocket;
namespace engine {
class Array;
class Object;
}  // namespace engine

/// The two frame layouts of the wire, main thread only.
///
/// Request (client to server): C as 4 bytes little-endian, then C bytes of zlib stream of the
/// formatted JSON text. Reply or push (server to client): L as 4 bytes big-endian (1..32768),
/// U as 4 bytes big-endian (the inflated size), then L - 4 bytes of zlib stream of a JSON
/// array [version, call id, command, data].
class MessageFrame {
public:
    /// The largest inflated size U accepted from a peer; a larger one is refused.
    static constexpr std::uint32_t kMaxInflatedSize = 16 * 1024 * 1024;
    /// Most frames cut per data notice; the rest follow on the next drain.
    static constexpr int kMaxFramesPerPass = 64;

    /// The request frame of `text`, or empty when compression fails.
    static std::vector<char> encodeRequest(std::string_view text);
    /// Writes `body` (an engine array) as formatted JSON, frames it, queues it on `socket` and
    /// flushes. False when nothing was queued (no connection, compression failed, too large:
    /// the socket then drops the connection).
    static bool sendRequest(CGameSocket& socket, const engine::Object* body);
    /// As above for a JSON tree.
    static bool sendRequest(CGameSocket& socket, const JsonNode& body);

    /// The reply array of one frame as ReceiveMsg cut it (autoreleased), or null, logged, when
    /// the frame holds no text, U is 0 or above kMaxInflatedSize, the body does not inflate or
    /// the text is not a JSON array.
    static engine::Array* decodeReply(const char* frame, int size);

    /// Cuts every complete frame `socket` holds, pulling from it as needed, and decodes each;
    /// returns the reply arrays in arrival order (an autoreleased array, frames that did not
    /// decode left out). The socket is not touched again, so dispatching the replies may close
    /// or free it. Past kMaxFramesPerPass frames another data notice is queued for the rest.
    static engine::Array* receiveReplies(CGameSocket& socket);

private:
    static bool sendText(CGameSocket& socket, std::string_view text);
};
