/*
 * Turns JSON text into compressed request frames and received frames back into reply arrays.
 * Sending runs from sendRequest through sendText and encodeRequest to the socket's queue and a
 * flush. Receiving runs from receiveReplies, which takes one frame at a time from the socket, to
 * decodeReply, which checks both header fields before inflating and parsing. The receive path
 * reuses two per-thread scratch buffers, so neither receiveReplies nor decodeReply may be
 * re-entered on the same thread while it runs.
 */
#include "net/MessageFrame.h"

#include <algorithm>

#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "net/CCompressTool.h"
#include "net/CGameSocket.h"
#include "net/MTNotificationQueue.h"
#include "net/ReceiveRing.h"

namespace {
std::uint32_t readBigEndian(const char* bytes) {
    // Going through unsigned char matters where char is signed: 0x80 would otherwise widen to
    // 0xffffff80 and spoil the higher bytes.
    auto byte = [&](int i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])); };
    return (byte(0) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3);
}

// Scratch kept between frames so the reply path does not allocate per frame; a huge reply's
// storage is given back afterwards.
constexpr std::size_t kKeptScratch = 1 << 20;
thread_local std::vector<char> t_text;
thread_local std::vector<char> t_frame;
}  // namespace

std::vector<char> MessageFrame::encodeRequest(std::string_view text) {
    std::unique_ptr<CDataBuffer> compressed = CCompressTool::CompressData(text.data(), static_cast<int>(text.size()));
    if (!compressed) return {};
    auto length = static_cast<std::uint32_t>(compressed->getBufSize());
    std::vector<char> frame(4 + length);
    // Low byte first, the reverse of the reply header: a length of 258 goes out as 02 01 00 00.
    for (int i = 0; i < 4; ++i) frame[i] = static_cast<char>((length >> (8 * i)) & 0xff);
    std::copy_n(compressed->getBuf(), length, frame.begin() + 4);
    return frame;
}

bool MessageFrame::sendText(CGameSocket& socket, std::string_view text) {
    if (text.empty()) {
        engine::log("MessageFrame: nothing to send (the body is not an array or dictionary)");
        return false;
    }
    std::vector<char> frame = encodeRequest(text);
    // Even the shortest real frame has its 4 length bytes, so empty can only mean that compression
    // failed.
    if (frame.empty()) return false;
    if (!socket.SendMsg(frame.data(), static_cast<int>(frame.size()))) return false;
    socket.Flush();
    return true;
}

bool MessageFrame::sendRequest(CGameSocket& socket, const engine::Object* body) {
    return sendText(socket, CJSONUtil::ToJSONString(body));
}

bool MessageFrame::sendRequest(CGameSocket& socket, const JsonNode& body) {
    return sendText(socket, CJSONUtil::ToJSONString(body));
}

engine::Array* MessageFrame::decodeReply(const char* frame, int size) {
    if (!frame || size < 8) {
        engine::log("MessageFrame: a %d-byte frame holds no text; dropped", size);
        return nullptr;
    }
    std::uint32_t length = readBigEndian(frame);
    std::uint32_t inflated = readBigEndian(frame + 4);
    // L counts the 4 bytes of U but not itself: with L = 104 the frame needs 108 bytes, of which
    // 100 are the zlib stream.
    if (length < 4 || length > static_cast<std::uint32_t>(size - 4)) {
        engine::log("MessageFrame: frame length %u does not match its %d bytes; dropped", length, size);
        return nullptr;
    }
    // Checked before the doubling below, which therefore stays within 32 MiB and fits an int.
    if (inflated == 0 || inflated > kMaxInflatedSize) {
        engine::log("MessageFrame: inflated size %u outside 1..%u; frame refused", inflated, kMaxInflatedSize);
        return nullptr;
    }
    // Twice the announced size, as the servers have always been given room for.
    int capacity = static_cast<int>(2 * inflated);
    int textLength = CCompressTool::DecompressInto(frame + 8, static_cast<int>(length - 4), capacity, t_text);
    engine::Array* reply = nullptr;
    if (textLength >= 0) {
        // The scratch text is ours and zero-terminated: it is parsed in place.
        reply = CJSONUtil::ArrayFromJSONInsitu(t_text.data(), static_cast<std::size_t>(textLength));
        if (!reply) engine::log("MessageFrame: reply text is not a JSON array; dropped");
    } else {
        engine::log("MessageFrame: reply body does not inflate; dropped");
    }
    // Done only after the parse, which works inside this buffer. Swapping with an empty vector
    // gives the memory back, which clear() would not.
    if (t_text.size() > kKeptScratch) std::vector<char>().swap(t_text);
    return reply;
}

engine::Array* MessageFrame::receiveReplies(CGameSocket& socket) {
    engine::Array* replies = engine::Array::create();
    t_frame.resize(ReceiveRing::kMaxFrameSize);
    for (int i = 0; i < kMaxFramesPerPass; ++i) {
        // Reset on every turn, because ReceiveMsg takes the room in `size` and leaves the frame's
        // length there.
        int size = static_cast<int>(t_frame.size());
        if (!socket.ReceiveMsg(t_frame.data(), size)) return replies;
        replies->add(decodeReply(t_frame.data(), size));
    }
    // Reached only when all 64 turns gave a frame, so more may already be held. If there were
    // exactly 64, the extra notice just leads to a pass that returns an empty array.
    MTNotificationQueue::sharedInstance()->postNotification(CGameSocket::SOCKET_DATA_RECEIVED, socket.getOwner());
    return replies;
}
