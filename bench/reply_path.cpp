// The reply path against its floor on one login-sized reply (about 40 KB of JSON text):
// BM_ReplyPath: bytes in the ring -> frame cut -> inflate -> parse -> engine containers;
// BM_ReplyFloor: bare uncompress and a RapidJSON DOM parse of the same bytes.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Object.h"
#include "net/MessageFrame.h"
#include "net/ReceiveRing.h"
#include "standin/WireFormat.h"

namespace {

/// A login reply shaped like the real one: a player record, then lists of positional records
/// (cards, formations, mail, quests) of numbers and short texts.
std::string loginReplyText() {
    std::string data = "[0,[10001,\"Wanderer of the South\",35,12000,560,88,3,1,0,\"sign\",1700000000,7]";
    auto list = [&](int count, auto record) {
        data += ",[";
        for (int i = 0; i < count; ++i) {
            if (i) data += ',';
            data += record(i);
        }
        data += ']';
    };
    list(400, [](int i) {  // cards
        std::string r = "[" + std::to_string(500000 + i) + "," + std::to_string(2000 + i % 90);
        for (int k = 0; k < 10; ++k) r += "," + std::to_string((i * 37 + k * 11) % 1000);
        return r + ",\"card" + std::to_string(i) + "\",null,true]";
    });
    list(8, [](int i) {  // formations
        std::string r = "[" + std::to_string(i);
        for (int k = 0; k < 6; ++k) r += "," + std::to_string(500000 + i * 6 + k);
        return r + "]";
    });
    list(80, [](int i) {  // mail
        return "[" + std::to_string(90000 + i) + ",\"System\",\"Reward for the arena, week " + std::to_string(i) +
               "\",[[5,100,0,0],[6,2,0,0]],1700001000,0]";
    });
    list(120, [](int i) {  // quests
        return "[" + std::to_string(300 + i) + "," + std::to_string(i % 3) + "," + std::to_string(i * 7) +
               ",{\"k\":" + std::to_string(i) + "}]";
    });
    data += "]";
    return R"(["1.0.3",3,"SS.LOGIN_SERVER",)" + data + "]";
}

struct Reply {
    std::string text = loginReplyText();
    std::string frame = standin::encodeReplyFrame(text);
};

const Reply& reply() {
    static Reply r;
    return r;
}

void BM_ReplyPath(benchmark::State& state) {
    engine::setLogToStderr(false);
    const std::string& frame = reply().frame;
    ReceiveRing ring;
    std::vector<char> cut(ReceiveRing::kMaxFrameSize);
    for (auto _ : state) {
        ring.write(frame.data(), static_cast<int>(frame.size()));
        int size = 0;
        if (ring.cutFrame(cut.data(), static_cast<int>(cut.size()), size) != ReceiveRing::CutResult::Frame)
            state.SkipWithError("frame not cut");
        engine::Array* decoded = MessageFrame::decodeReply(cut.data(), size);
        if (!decoded || decoded->count() != 4) state.SkipWithError("reply not decoded");
        benchmark::DoNotOptimize(decoded);
        engine::drainAutoreleasePool();  // the frame's end: the reply is freed
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(reply().text.size()));
    state.counters["text_bytes"] = static_cast<double>(reply().text.size());
    state.counters["frame_bytes"] = static_cast<double>(frame.size());
}

void BM_ReplyFloor(benchmark::State& state) {
    const std::string& frame = reply().frame;
    std::vector<char> text(reply().text.size() + 1);
    for (auto _ : state) {
        uLongf length = static_cast<uLongf>(text.size());
        if (uncompress(reinterpret_cast<Bytef*>(text.data()), &length, reinterpret_cast<const Bytef*>(frame.data() + 8),
                       static_cast<uLong>(frame.size() - 8)) != Z_OK)
            state.SkipWithError("uncompress failed");
        rapidjson::Document doc;
        doc.Parse(text.data(), length);
        if (doc.HasParseError() || !doc.IsArray()) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(reply().text.size()));
}

BENCHMARK(BM_ReplyPath);
BENCHMARK(BM_ReplyFloor);

}  // namespace

BENCHMARK_MAIN();
