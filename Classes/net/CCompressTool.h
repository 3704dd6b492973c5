#pragma once

#include <memory>
#include <vector>

#include "net/CGameSocket.h"

/// The zlib wrapper of the message bodies (RFC 1950 streams at the default level).
class CCompressTool {
public:
    /// The compressed form of `n` bytes in a new holder, or null when compression fails.
    static std::unique_ptr<CDataBuffer> CompressData(const void* bytes, int n);
    static std::unique_ptr<CDataBuffer> CompressData(const CDataBuffer& buffer);

    /// Inflates `n` bytes into a new array of `size` bytes plus a terminating zero (`size` in:
    /// the most the stream may inflate to, 1..kMaxInflateCapacity; out: the inflated length).
    /// Null, and `size` 0, when the stream is damaged or inflates to more than `size`.
    static std::unique_ptr<char[]> DecompressData(const void* bytes, int n, int& size);

    /// As DecompressData into `out`, reusing its storage: on success `out` holds the inflated
    /// bytes followed by a zero and the inflated length is returned; -1 on failure.
    static int DecompressInto(const void* bytes, int n, int capacity, std::vector<char>& out);

    /// The largest output the inflating functions accept to allocate.
    static constexpr int kMaxInflateCapacity = 32 * 1024 * 1024;
};
