/*
 * Turns JSON texts into length-prefixed zlib frames and cuts such frames out of a received byte
 * stream. A reply goes through replyText and then encodeReplyFrame; for requests, feed() appends
 * bytes and each next() takes out one frame, inflates it and parses it. Reply headers are
 * big-endian with two fields, request headers little-endian with one. RequestReader keeps unread
 * bytes between calls, so every connection needs a reader of its own.
 */
#include "standin/WireFormat.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/base/JsonGuard.h"

namespace standin {
namespace {
// High byte first: 300 (0x12c) is written as 00 00 01 2c.
void putBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xff));
}

std::string textOf(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return {buffer.GetString(), buffer.GetSize()};
}

// Accepts any JSON number: 2.9 gives 2 and 3000000000 gives INT_MAX. The limits are tested before
// the cast because casting a double outside the range of int is undefined.
int intOf(const rapidjson::Value& value) {
    if (value.IsInt()) return value.GetInt();
    if (!value.IsNumber()) return -1;
    double d = value.GetDouble();
    if (std::isnan(d)) return -1;
    return d >= INT_MAX ? INT_MAX : d <= INT_MIN ? INT_MIN : static_cast<int>(d);
}
}  // namespace

std::string compressText(std::string_view bytes) {
    // compressBound gives the worst-case size, so the buffer is large enough for any input;
    // compress then puts the real size in `length`.
    uLongf length = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(length, '\0');
    if (compress(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(bytes.data()),
                 static_cast<uLong>(bytes.size())) != Z_OK)
        return {};
    out.resize(length);
    return out;
}

std::string encodeReplyFrame(std::string_view jsonText) {
    std::string body = compressText(jsonText);
    // The length field also counts the four bytes of the inflated size that follow it: a body of
    // 100 bytes gives 104.
    if (body.empty() || body.size() + 4 > kMaxReplyLength) return {};
    return rawReplyFrame(static_cast<std::uint32_t>(body.size() + 4), static_cast<std::uint32_t>(jsonText.size()),
                         body);
}

std::string rawReplyFrame(std::uint32_t length, std::uint32_t inflatedSize, std::string_view body) {
    std::string frame;
    frame.reserve(8 + body.size());
    putBigEndian(frame, length);
    putBigEndian(frame, inflatedSize);
    frame.append(body);
    return frame;
}

std::string replyText(std::string_view version, int callId, std::string_view command, std::string_view dataJson) {
    rapidjson::Document data;
    // The data is parsed and written again rather than pasted in, so a bad text cannot break the
    // array around it.
    data.Parse(dataJson.data(), dataJson.size());
    if (data.HasParseError()) data.SetNull();
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartArray();
    writer.String(version.data(), static_cast<rapidjson::SizeType>(version.size()));
    writer.Int(callId);
    writer.String(command.data(), static_cast<rapidjson::SizeType>(command.size()));
    data.Accept(writer);
    writer.EndArray();
    return {buffer.GetString(), buffer.GetSize()};
}

std::string encodeRequestFrame(std::string_view text) {
    std::string body = compressText(text);
    std::string frame;
    auto length = static_cast<std::uint32_t>(body.size());
    // Low byte first, and the length counts the body alone: 300 is written as 2c 01 00 00.
    for (int i = 0; i < 4; ++i) frame.push_back(static_cast<char>((length >> (8 * i)) & 0xff));
    frame.append(body);
    return frame;
}

void RequestReader::feed(const char* bytes, std::size_t n) {
    // Bytes already taken are dropped only when nothing unread is left or more than 64 KiB of them
    // have piled up, which saves moving the rest after every frame.
    if (m_offset > 0 && (m_offset == m_bytes.size() || m_offset > 65536)) {
        m_bytes.erase(0, m_offset);
        m_offset = 0;
    }
    m_bytes.append(bytes, n);
}

RequestReader::Result RequestReader::next(Request& out) {
    if (buffered() < 4) return Result::NeedMore;
    auto byte = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(m_bytes[m_offset + i]));
    };
    std::size_t length = byte(0) | (byte(1) << 8) | (byte(2) << 16) | (byte(3) << 24);
    // The offset stays where it is, so later calls report Broken again.
    if (length == 0 || length > kMaxRequestLength) return Result::Broken;
    if (buffered() < 4 + length) return Result::NeedMore;
    std::string_view stream(m_bytes.data() + m_offset + 4, length);
    // Steps past the frame before decoding it, so after Invalid the next call starts at the
    // following frame.
    m_offset += 4 + length;
    std::string text;
    if (!inflate(stream, text) || !parse(text, out)) return Result::Invalid;
    return Result::Request;
}

bool RequestReader::inflate(std::string_view stream, std::string& text) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
    z.avail_in = static_cast<uInt>(stream.size());
    text.clear();
    int result = Z_OK;
    // The output grows in steps of at most 64 KiB, each cut back to the bytes really written. A
    // stream that has not ended when the cap is reached fails the final test.
    while (result == Z_OK && text.size() < kMaxInflatedText) {
        std::size_t start = text.size();
        text.resize(std::min(kMaxInflatedText, start + 65536));
        z.next_out = reinterpret_cast<Bytef*>(text.data() + start);
        z.avail_out = static_cast<uInt>(text.size() - start);
        result = ::inflate(&z, Z_NO_FLUSH);
        text.resize(text.size() - z.avail_out);
        if (result == Z_BUF_ERROR) break;  // input ended before the stream did
    }
    inflateEnd(&z);
    // Bytes left over behind the end of the stream make the body invalid too.
    return result == Z_STREAM_END && z.avail_in == 0;
}

bool RequestReader::parse(const std::string& text, Request& out) {
    if (engine::json::hasRunawayExponent(text)) return false;  // would overrun the reader's power table
    rapidjson::Document doc;
    doc.Parse(text.data(), text.size());
    if (doc.HasParseError() || !doc.IsArray()) return false;
    // Clears what an earlier request left in `out`, so elements that are missing or of the wrong
    // kind read as the defaults.
    out = Request{};
    out.text = text;
    auto at = [&](rapidjson::SizeType i) -> const rapidjson::Value* { return i < doc.Size() ? &doc[i] : nullptr; };
    if (auto* v = at(0); v && v->IsString()) out.version.assign(v->GetString(), v->GetStringLength());
    if (auto* v = at(1)) out.callId = intOf(*v);
    if (auto* v = at(2); v && v->IsString()) out.command.assign(v->GetString(), v->GetStringLength());
    if (auto* v = at(3); v && v->IsArray()) out.paramsJson = textOf(*v);
    if (auto* v = at(4); v && v->IsString()) out.platformId.assign(v->GetString(), v->GetStringLength());
    return true;
}

}  // namespace standin
