// Bytes from a peer, as they would arrive, through the ring, the frame cutter and the decoder.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Object.h"
#include "net/MessageFrame.h"
#include "net/ReceiveRing.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogToStderr(false);  // every refusal logs; the fuzzer would spend its time writing
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::vector<char> frame(ReceiveRing::kMaxFrameSize);
    ReceiveRing ring;
    // The first byte picks the segment size, so chunks straddle the ring's end in many ways.
    std::size_t segment = size > 0 ? 1 + data[0] * 97u : 1;
    std::size_t offset = size > 0 ? 1 : 0;
    while (offset < size) {
        std::size_t chunk = std::min(segment, size - offset);
        int taken = ring.write(data + offset, static_cast<int>(chunk));
        offset += static_cast<std::size_t>(taken);
        for (;;) {
            int frameSize = 0;
            ReceiveRing::CutResult result = ring.cutFrame(frame.data(), static_cast<int>(frame.size()), frameSize);
            if (result == ReceiveRing::CutResult::Frame) {
                MessageFrame::decodeReply(frame.data(), frameSize);
                continue;
            }
            if (result != ReceiveRing::CutResult::BadLength) break;  // the ring was emptied: go on reading
        }
        if (taken == 0 && ring.full()) break;  // cannot happen: a full ring always holds a frame
    }
    engine::drainAutoreleasePool();
    return 0;
}
