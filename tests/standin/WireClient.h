#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "standin/WireFormat.h"

namespace standin_testing {

/// The client's side of the wire, plain and blocking: writes request frames, reads one reply
/// frame at a time (every read gives up after two seconds). Only 127.0.0.1.
class WireClient {
public:
    // Sent with each request and also demanded back: call() drops an answer that carries another
    // version.
    static constexpr const char* kVersion = "1.0.0";
    static constexpr const char* kPlatform = "appstore";

    /// One reply [version, call id, command, data].
    struct Reply {
        std::string version;
        // Neither the -1 of a push nor an id that call() hands out, since those count up from 0.
        int callId = -2;
        std::string command;
        rapidjson::Document data;
    };

    WireClient() = default;
    ~WireClient() { close(); }
    // The object owns its socket; a copy would close the same descriptor a second time.
    WireClient(const WireClient&) = delete;
    WireClient& operator=(const WireClient&) = delete;

    // Drops an earlier connection first. Call ids and kept pushes carry over to the new one.
    bool connect(std::uint16_t port) {
        close();
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_fd < 0) return false;
        // The limit holds for each single recv or send, not for a whole frame.
        timeval wait{2, 0};
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        ::setsockopt(m_fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return ::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }

    void close() {
        if (m_fd >= 0) ::close(m_fd);
        // Resetting to -1 lets close() run again, as it does from connect() and the destructor.
        m_fd = -1;
    }

    /// Sends [version, call id, command, params, platform]; `paramsJson` is JSON text.
    bool send(std::string_view command, std::string_view paramsJson, int callId) {
        // Parsing first means broken JSON is turned down before anything is sent; the parsed value
        // is then written into the request array.
        rapidjson::Document params;
        params.Parse(paramsJson.data(), paramsJson.size());
        if (params.HasParseError()) return false;
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        writer.StartArray();
        writer.String(kVersion);
        writer.Int(callId);
        writer.String(command.data(), static_cast<rapidjson::SizeType>(command.size()));
        params.Accept(writer);
        writer.String(kPlatform);
        writer.EndArray();
        return sendBytes(standin::encodeRequestFrame({buffer.GetString(), buffer.GetSize()}));
    }

    bool sendBytes(const std::string& bytes) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            // send may take only part of the bytes, so `done` marks where to go on. MSG_NOSIGNAL
            // turns a closed peer into an error return instead of a SIGPIPE that would end the
            // test process.
            ssize_t sent = ::send(m_fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (sent <= 0) return false;
            done += static_cast<std::size_t>(sent);
        }
        return true;
    }

    /// The next reply frame, decoded; nothing on time-out, a closed connection or a bad frame.
    std::optional<Reply> read() {
        std::string header;
        if (!readExactly(4, header)) return std::nullopt;
        std::uint32_t length = bigEndian(header, 0);
        std::string body;
        // The limits are checked before the body is allocated. Below 4 bytes there would be no
        // room for the size field, and body.size() - 4 would wrap around.
        if (length < 4 || length > standin::kMaxReplyLength || !readExactly(length, body)) return std::nullopt;
        // Goes into uncompress as the room in `text` and comes back as the length really written,
        // hence the resize afterwards.
        uLongf size = bigEndian(body, 0);
        if (size == 0 || size > standin::kMaxInflatedText) return std::nullopt;
        std::string text(size, '\0');
        if (uncompress(reinterpret_cast<Bytef*>(text.data()), &size, reinterpret_cast<const Bytef*>(body.data() + 4),
                       static_cast<uLong>(body.size() - 4)) != Z_OK)
            return std::nullopt;
        text.resize(size);
        rapidjson::Document doc;
        doc.Parse(text.data(), text.size());
        if (doc.HasParseError() || !doc.IsArray() || doc.Size() != 4 || !doc[0].IsString() || !doc[1].IsInt() ||
            !doc[2].IsString())
            return std::nullopt;
        Reply reply;
        reply.version = doc[0].GetString();
        reply.callId = doc[1].GetInt();
        reply.command = doc[2].GetString();
        // A deep copy into the reply's own allocator, because the values of `doc` die with it on
        // return.
        reply.data.CopyFrom(doc[3], reply.data.GetAllocator());
        return reply;
    }

    /// Sends with the next call id and reads the answer; its data, or null when none came or
    /// it answered another call. Pushes that come first are kept (pushes()).
    rapidjson::Document call(std::string_view command, std::string_view paramsJson) {
        rapidjson::Document none;
        int id = m_nextCallId++;
        if (!send(command, paramsJson, id)) return none;
        std::optional<Reply> reply = read();
        // The limit counts pushes kept over all calls until the caller empties the list. Once 64
        // are held, the next push ends the loop and fails the id check below, so the call returns
        // null.
        while (reply && reply->callId == -1 && m_pushes.size() < kMaxKeptPushes) {
            m_pushes.push_back(std::move(*reply));
            reply = read();
        }
        if (!reply || reply->callId != id || reply->command != command || reply->version != kVersion) return none;
        return std::move(reply->data);
    }

    /// The pushes read while waiting for answers, oldest first.
    [[nodiscard]] std::vector<Reply>& pushes() { return m_pushes; }

private:
    static constexpr std::size_t kMaxKeptPushes = 64;

    static std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
        std::uint32_t value = 0;
        // Most significant byte first: 00 00 01 2C gives 300. Without the unsigned cast a byte
        // from 0x80 up could be sign-extended and overwrite the higher bits.
        for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
        return value;
    }

    bool readExactly(std::size_t n, std::string& out) {
        out.assign(n, '\0');
        std::size_t done = 0;
        while (done < n) {
            ssize_t got = ::recv(m_fd, out.data() + done, n - done, 0);
            // 0 means the peer closed the connection, a negative value an error or time-out;
            // either way the bytes read so far are lost to the next read.
            if (got <= 0) return false;
            done += static_cast<std::size_t>(got);
        }
        return true;
    }

    int m_fd = -1;
    std::vector<Reply> m_pushes;
    int m_nextCallId = 0;
};

}  // namespace standin_testing
