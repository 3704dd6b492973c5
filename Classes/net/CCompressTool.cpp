/*
 * Packs bytes into zlib streams and inflates them back under a limit set by the caller. The holder
 * overload of CompressData hands over to the raw-pointer one, which fills a scratch vector and
 * moves it into the result. DecompressData is a copying front for DecompressInto, which runs one
 * inflate stream over an output vector that grows as needed. No state is kept between calls.
 */
#include "net/CCompressTool.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"

std::unique_ptr<CDataBuffer> CCompressTool::CompressData(const void* bytes, int n) {
    if (!bytes || n < 0) return nullptr;
    // compressBound gives the worst-case size, so compress cannot run out of room. `length` goes
    // in as the capacity and comes back as the real size, to which the scratch is then cut.
    uLongf length = compressBound(static_cast<uLong>(n));
    std::vector<char> scratch(length);
    int result = compress(reinterpret_cast<Bytef*>(scratch.data()), &length, static_cast<const Bytef*>(bytes),
                          static_cast<uLong>(n));
    if (result != Z_OK) {
        engine::log("CCompressTool: compress of %d bytes failed (%d)", n, result);
        return nullptr;
    }
    scratch.resize(length);
    auto holder = std::make_unique<CDataBuffer>();
    holder->setBuf(std::move(scratch));
    return holder;
}

std::unique_ptr<CDataBuffer> CCompressTool::CompressData(const CDataBuffer& buffer) {
    // An empty holder may give a null pointer, which the other overload rejects; with a non-null
    // one, zero bytes still become a valid stream.
    return CompressData(buffer.getBuf() ? buffer.getBuf() : "", buffer.getBufSize());
}

int CCompressTool::DecompressInto(const void* bytes, int n, int capacity, std::vector<char>& out) {
    if (!bytes || n <= 0 || capacity <= 0 || capacity > kMaxInflateCapacity) return -1;
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return -1;
    stream.next_in = const_cast<Bytef*>(static_cast<const Bytef*>(bytes));
    stream.avail_in = static_cast<uInt>(n);
    // Storage grows with what really inflates, up to the capacity: a peer's claim of a huge
    // size costs nothing unless the stream delivers it. No zero-fill: only the inflated bytes
    // and the terminator are read.
    std::size_t limit = static_cast<std::size_t>(capacity);
    // The first try is four times the input or the storage `out` already has, capped by the limit.
    // With n = 100, capacity 1000 and an empty `out`, room can go 400, 800, 1000.
    std::size_t room =
        std::min(limit, std::max<std::size_t>(out.size() > 0 ? out.size() - 1 : 0, 4 * static_cast<std::size_t>(n)));
    std::size_t length = 0;
    int result = Z_OK;
    for (;;) {
        if (out.size() < room + 1) out.resize(room + 1);
        // Set anew each round because resize may have moved the storage.
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + length);
        stream.avail_out = static_cast<uInt>(room - length);
        result = inflate(&stream, Z_FINISH);
        length = room - stream.avail_out;
        if (result == Z_STREAM_END || (result != Z_BUF_ERROR && result != Z_OK)) break;
        if (stream.avail_in == 0 && stream.avail_out > 0) break;  // the input ended first: truncated
        if (room == limit) break;                                 // more than allowed
        room = std::min(limit, room * 2);
    }
    inflateEnd(&stream);
    if (result != Z_STREAM_END) {
        engine::log("CCompressTool: inflate of %d bytes into at most %d failed (%s)", n, capacity,
                    result == Z_DATA_ERROR                   ? "damaged stream"
                    : room == limit && stream.avail_out == 0 ? "too large"
                                                             : "truncated stream");
        return -1;
    }
    // `out` is not cut to this length, so only the returned value tells where the data ends.
    out[length] = '\0';
    return static_cast<int>(length);
}

std::unique_ptr<char[]> CCompressTool::DecompressData(const void* bytes, int n, int& size) {
    std::vector<char> out;
    int length = DecompressInto(bytes, n, size, out);
    if (length < 0) {
        size = 0;
        return nullptr;
    }
    auto text = std::make_unique<char[]>(static_cast<std::size_t>(length) + 1);
    std::memcpy(text.get(), out.data(), static_cast<std::size_t>(length) + 1);
    size = length;
    return text;
}
