#!/usr/bin/env bash
# Builds a ThreadSanitizer tree and runs the tests whose code crosses threads: the notice
# queue, the socket client with its framing, and the loopback stand-in server with its
# control port.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/build.sh build-tsan -DCARDRPG_TSAN=ON -DCARDRPG_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug -DCARDRPG_WERROR=ON
# Kernels with many random mmap bits break the sanitizer's fixed memory layout; running
# without address randomisation avoids that where setarch is allowed.
runner=()
if setarch "$(uname -m)" -R true 2>/dev/null; then runner=(setarch "$(uname -m)" -R); fi
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" "${runner[@]}" \
  ctest --test-dir build-tsan --output-on-failure -j"$(nproc)" --timeout 300 \
  -R '^(MTNotificationQueueTest|CGameSocketTest|MessageFrameTest|LoopbackServerTest|SocketManagerTest|NetWorkManagerTest|ChatReqTest|HttpClientTest|StandinTest|GameDataTest|PushCommandsTest|StandinWorld)\.'
