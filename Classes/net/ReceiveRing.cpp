/*
 * Stores incoming bytes in a circular buffer and cuts length-prefixed frames from it. Only the
 * head and the count are kept; the write position is derived from them, so writing moves the count
 * alone and cutting moves both.
 */
#include "net/ReceiveRing.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/base/Log.h"

ReceiveRing::ReceiveRing() : m_bytes(std::make_unique<char[]>(kCapacity)) {}

std::span<char> ReceiveRing::writableSpan() {
    // Must come first: a full ring has its tail on the head, just like an empty one, and would
    // look wholly free below.
    if (full()) return {};
    int tail = (m_head + m_count) % kCapacity;
    // With head 60000 and count 10000 the tail is 4464, so the free run ends at the head: 55536
    // bytes.
    int end = tail >= m_head ? kCapacity : m_head;
    return {m_bytes.get() + tail, static_cast<std::size_t>(end - tail)};
}

void ReceiveRing::commit(int n) { m_count = std::min(kCapacity, m_count + std::max(0, n)); }

int ReceiveRing::write(const void* bytes, int n) {
    const char* source = static_cast<const char*>(bytes);
    int taken = 0;
    // Takes a second turn when the free space wraps past the end of the storage.
    while (taken < n) {
        std::span<char> free = writableSpan();
        if (free.empty()) break;
        int chunk = std::min(n - taken, static_cast<int>(free.size()));
        std::memcpy(free.data(), source + taken, static_cast<std::size_t>(chunk));
        commit(chunk);
        taken += chunk;
    }
    return taken;
}

ReceiveRing::CutResult ReceiveRing::cutFrame(char* out, int capacity, int& size) {
    if (m_count < 4) return CutResult::Incomplete;
    std::uint32_t length =
        (std::uint32_t{at(0)} << 24) | (std::uint32_t{at(1)} << 16) | (std::uint32_t{at(2)} << 8) | at(3);
    if (length < 1 || length > static_cast<std::uint32_t>(kMaxBodyLength)) {
        engine::log("ReceiveRing: frame length %u outside 1..%d, %d bytes dropped", length, kMaxBodyLength, m_count);
        m_count = 0;
        m_head = 0;
        return CutResult::BadLength;
    }
    int frame = 4 + static_cast<int>(length);
    if (m_count < frame) return CutResult::Incomplete;
    if (!out || capacity < frame) return CutResult::NoRoom;
    // With head 65000 and a 1000-byte frame, 536 bytes come from the end and 464 from the start,
    // and the head becomes 464.
    int first = std::min(frame, kCapacity - m_head);
    std::memcpy(out, m_bytes.get() + m_head, static_cast<std::size_t>(first));
    std::memcpy(out + first, m_bytes.get(), static_cast<std::size_t>(frame - first));
    m_head = (m_head + frame) % kCapacity;
    m_count -= frame;
    size = frame;
    return CutResult::Frame;
}

void ReceiveRing::clear() {
    m_count = 0;
    m_head = 0;
    std::memset(m_bytes.get(), 0, kCapacity);
}
