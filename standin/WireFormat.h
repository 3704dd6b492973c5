#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// The server's side of the wire: writes reply and push frames, reads request frames. Plain
/// strings only, so it is safe on any thread.
namespace standin {

/// Largest L of a reply frame, and the cap on the client's inflated texts.
constexpr std::uint32_t kMaxReplyLength = 32768;
constexpr std::size_t kMaxRequestLength = 1 << 20;
constexpr std::size_t kMaxInflatedText = 16 << 20;

/// The zlib stream (default level) of `bytes`; empty when compression fails.
std::string compressText(std::string_view bytes);

/// A reply or push frame carrying `jsonText`: L and U big-endian, then the zlib stream. Empty
/// when the compressed text would not fit L's limit.
std::string encodeReplyFrame(std::string_view jsonText);

/// A frame with the given header fields and body as they are, for crafting bad frames.
std::string rawReplyFrame(std::uint32_t length, std::uint32_t inflatedSize, std::string_view body);

/// The JSON text of the reply array [version, call id, command, data]; `dataJson` is JSON text
/// (invalid text becomes null).
std::string replyText(std::string_view version, int callId, std::string_view command, std::string_view dataJson);

/// One decoded request [version, call id, command, params, platform id]. Elements that are
/// missing or of the wrong kind read as "" / -1 / "[]".
struct Request {
    std::string version;
    int callId = -1;
    std::string command;
    std::string paramsJson = "[]";
    std::string platformId;
    std::string text;  ///< the whole inflated request text
};

/// Cuts request frames (4-byte little-endian C, then C bytes of zlib stream) from a byte stream.
class RequestReader {
public:
    enum class Result {
        Request,   ///< a request was taken out
        NeedMore,  ///< the next frame is not complete yet
        Invalid,   ///< a whole frame was taken out but did not hold a request array
        Broken,    ///< the length is beyond any request: the stream cannot be followed
    };

    void feed(const char* bytes, std::size_t n);
    /// Takes the next frame out of what was fed.
    Result next(Request& out);
    [[nodiscard]] std::size_t buffered() const { return m_bytes.size() - m_offset; }

    /// Inflates a request body of unknown size (at most kMaxInflatedText); false when damaged.
    static bool inflate(std::string_view stream, std::string& text);
    /// Parses a request text; false when it is not a JSON array.
    static bool parse(const std::string& text, Request& out);

private:
    std::string m_bytes;
    std::size_t m_offset = 0;
};

/// The request frame of `text` as the client writes it (tests use it to check the client).
std::string encodeRequestFrame(std::string_view text);

}  // namespace standin
