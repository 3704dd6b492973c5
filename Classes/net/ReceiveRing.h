#pragma once

#include <memory>
#include <span>

/// The 64 KiB ring into which a connection's incoming bytes are pulled and from which reply
/// frames are cut. Main thread only.
///
/// A reply frame is a 4-byte big-endian length L (1..32768) followed by L bytes. Bytes are held
/// at (head + i) modulo the capacity, so a frame may straddle the ring's end.
class ReceiveRing {
public:
    static constexpr int kCapacity = 65536;
    static constexpr int kMaxBodyLength = 32768;
    /// The largest whole frame: the length field and L bytes.
    static constexpr int kMaxFrameSize = 4 + kMaxBodyLength;

    enum class CutResult {
        Frame,       ///< one whole frame was copied out and removed
        Incomplete,  ///< not all of the next frame is held yet; nothing changed
        BadLength,   ///< the length field was outside 1..32768; the ring was emptied
        NoRoom,      ///< the output buffer cannot take the frame; nothing changed
    };

    ReceiveRing();

    [[nodiscard]] int count() const { return m_count; }
    [[nodiscard]] int head() const { return m_head; }
    [[nodiscard]] bool full() const { return m_count >= kCapacity; }

    /// The contiguous free bytes at the write position: up to the ring's end, or up to the head
    /// once the write position has wrapped. Empty when the ring is full.
    [[nodiscard]] std::span<char> writableSpan();
    /// Records that `n` bytes were written into the start of writableSpan().
    void commit(int n);
    /// Copies as many of the `n` bytes as fit; returns how many were taken.
    int write(const void* bytes, int n);

    /// Cuts the frame at the head into `out` (`capacity` bytes, at least kMaxFrameSize to take
    /// any frame) and sets `size` to its length, 4 + L.
    CutResult cutFrame(char* out, int capacity, int& size);

    /// Forgets every byte (head and count 0) and zero-fills the storage.
    void clear();

private:
    [[nodiscard]] unsigned char at(int offset) const {
        return static_cast<unsigned char>(m_bytes[(m_head + offset) % kCapacity]);
    }

    std::unique_ptr<char[]> m_bytes;
    int m_count = 0;
    int m_head = 0;
};
