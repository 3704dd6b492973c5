/*
 * Runs one TCP connection with short-lived helper threads and leaves the buffers to the main
 * thread. startConnect launches Create on the connect thread, StartRecvThread launches the
 * watcher, and recvFromSock, ReceiveMsg, SendMsg and Flush then move the bytes. The threads talk
 * through atomic flags, and a byte in the self-pipe cuts their waits short. Main-thread calls go
 * through usable(), which first tidies up what a finished thread left behind. Teardown runs
 * through closeConnection, which joins the threads before it closes the descriptor.
 */
#include "net/CGameSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>

#include "engine/base/Log.h"
#include "net/MTNotificationQueue.h"

namespace {
// Longest a socket thread sleeps before it looks at its stop flag again; a wake-up through the
// self-pipe usually ends the wait at once.
constexpr int kThreadPollMs = 200;
// How often the receive thread looks whether the main thread has pulled after a data notice.
constexpr int kOutstandingPollMs = 5;
// The longest host text: "255.255.255.255" has 15 characters.
constexpr std::size_t kMaxHostLength = 15;

void setIntOption(int fd, int level, int name, int value) {
    // A refused option is only logged: the connection works without it.
    if (::setsockopt(fd, level, name, &value, sizeof value) != 0)
        engine::log("CGameSocket: setsockopt %d/%d failed: %s", level, name, std::strerror(errno));
}
}  // namespace

// --- CDataBuffer --------------------------------------------------------------------------

std::unique_ptr<CDataBuffer> CDataBuffer::create(int n) {
    auto holder = std::make_unique<CDataBuffer>();
    holder->init(n);
    return holder;
}

void CDataBuffer::init(int n) { m_bytes.assign(n > 0 ? static_cast<std::size_t>(n) : 0, 0); }

void CDataBuffer::copyBuf(const void* src, int n) {
    if (!src || n <= 0) {
        m_bytes.clear();
        return;
    }
    const char* bytes = static_cast<const char*>(src);
    // `src` must not point into this holder, since vector::assign does not allow a range of its
    // own elements.
    m_bytes.assign(bytes, bytes + n);
}

void CDataBuffer::destroy() {
    m_bytes.clear();
    // clear() alone keeps the capacity; this asks for the memory to be given back.
    m_bytes.shrink_to_fit();
}

// --- CGameSocket --------------------------------------------------------------------------

CGameSocket::CGameSocket(engine::Object* owner)
    : m_owner(owner), m_sendBuffer(std::make_unique<char[]>(kSendBufferSize)) {
    MTNotificationQueue::sharedInstance();  // exists before any of our threads posts
    // Non-blocking at both ends: drainWake reads until the pipe is empty, and wake must not hang
    // on a full one.
    if (::pipe2(m_wake, O_NONBLOCK | O_CLOEXEC) != 0) {
        engine::log("CGameSocket: no wake-up pipe (%s); threads notice a stop within %d ms", std::strerror(errno),
                    kThreadPollMs);
        // -1 marks the missing pipe: the polls then watch the socket alone and waitForWake sleeps
        // instead.
        m_wake[0] = m_wake[1] = -1;
    }
}

CGameSocket::~CGameSocket() {
    // Joins the threads before the pipe goes, because they may still be polling its read end.
    closeConnection();
    for (int fd : m_wake)
        if (fd >= 0) ::close(fd);
}

void CGameSocket::setTarget(const std::string& host, int port) {
    // A running attempt is not affected, as its thread got copies of host and port; the new target
    // counts from the next startConnect.
    m_host = host;
    m_port = port;
}

void CGameSocket::startConnect() {
    closeConnection();
    // closeConnection leaves the stop flag set and a byte in the pipe. Both must be cleared while
    // no thread runs, or the new attempt would take itself for cancelled.
    drainWake();
    m_stop.store(false);
    m_lost.store(false);
    m_lossReported.store(false);
    m_noticeOutstanding.store(false);
    m_connectFinished.store(false);
    try {
        m_connectThread = std::thread(&CGameSocket::connectThreadFunc, this, m_host, m_port);
    } catch (const std::system_error& error) {
        engine::log("CGameSocket: cannot start the connect thread: %s", error.what());
        // The owner still gets an outcome for this attempt, although no thread exists to post one.
        post(SOCKET_CONNECTFAIL);
    }
}

void CGameSocket::connectThreadFunc(std::string host, int port) {
    Create(host, port, kConnectTimeoutSeconds, true);
    // The release store pairs with the acquire loads in reap and isConnected: once they see true,
    // the main thread may read the descriptor stored by Create.
    m_connectFinished.store(true, std::memory_order_release);
}

int CGameSocket::Create(const std::string& host, int port, int timeoutSeconds, bool keepAlive) {
    auto fail = [&](int fd, const char* why) {
        if (fd >= 0) ::close(fd);
        if (isNeedStopRecvThread()) return 0;  // cancelled by the owner: nobody waits for news
        engine::log("CGameSocket: connect to %s:%d failed: %s", host.c_str(), port, why);
        post(SOCKET_CONNECTFAIL);
        return 0;
    };

    if (host.empty() || host.size() > kMaxHostLength) return fail(-1, "not an IPv4 address");
    in_addr_t address = ::inet_addr(host.c_str());
    if (address == INADDR_NONE) return fail(-1, "not an IPv4 address");
    if (port < 1 || port > 65535) return fail(-1, "bad port");

    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return fail(-1, std::strerror(errno));
    if (keepAlive) {
        setIntOption(fd, SOL_SOCKET, SO_KEEPALIVE, 1);
        // A silent peer is probed after 60 idle seconds, then every 10; with 3 probes unanswered
        // the system gives up after about 90 seconds.
        setIntOption(fd, IPPROTO_TCP, TCP_KEEPIDLE, 60);
        setIntOption(fd, IPPROTO_TCP, TCP_KEEPINTVL, 10);
        setIntOption(fd, IPPROTO_TCP, TCP_KEEPCNT, 3);
    }
    // Non-blocking, so connect returns at once and the wait for it can be cancelled below.
    int flags = ::fcntl(fd, F_GETFL, 0);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) return fail(fd, std::strerror(errno));

    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(static_cast<std::uint16_t>(port));
    target.sin_addr.s_addr = address;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0) {
        if (errno != EINPROGRESS && errno != EAGAIN) return fail(fd, std::strerror(errno));
        // One fixed deadline on a steady clock, so early wake-ups and clock changes do not stretch
        // the limit.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
        for (;;) {
            if (isNeedStopRecvThread()) return fail(fd, "cancelled");
            auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return fail(fd, "timed out");
            pollfd fds[2] = {{fd, POLLOUT, 0}, {m_wake[0], POLLIN, 0}};
            // Sleeps for the shorter of the time left and 200 ms: with 50 ms left it waits 50. A
            // byte in the pipe ends the wait without touching fds[0], and the loop comes round to
            // the stop check.
            int ready =
                ::poll(fds, m_wake[0] >= 0 ? 2 : 1, static_cast<int>(std::min<long>(left.count(), kThreadPollMs)));
            if (ready < 0 && errno != EINTR) return fail(fd, std::strerror(errno));
            if (ready > 0 && fds[0].revents != 0) break;
        }
        // Writable means the attempt ended, not that it succeeded.
        int error = 0;
        socklen_t length = sizeof error;
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
        if (error != 0) return fail(fd, std::strerror(error));
    }
    if (isNeedStopRecvThread()) return fail(fd, "cancelled");
    // From here on the descriptor is no longer this thread's to close; closeConnection does it.
    m_fd = fd;
    post(SOCKET_CONNECTED);
    return 1;
}

int CGameSocket::StartRecvThread() {
    // Without this, a receive thread that ended on a loss would still be joinable and its old
    // status 0 would be returned.
    reap();
    if (m_recvThread.joinable()) return m_recvThreadStatus;
    if (!usable()) {
        m_recvThreadStatus = -1;
        return m_recvThreadStatus;
    }
    try {
        m_recvThread = std::thread(&CGameSocket::recvDataThreadFunc, this);
        m_recvThreadStatus = 0;
    } catch (const std::system_error& error) {
        engine::log("CGameSocket: cannot start the receive thread: %s", error.what());
        m_recvThreadStatus = -1;
    }
    return m_recvThreadStatus;
}

void CGameSocket::StopRecvThread() {
    if (!m_recvThread.joinable()) return;
    // Unlike closeConnection, this keeps the socket and both buffers. The flag is lowered only
    // after the join, or the thread could miss it.
    m_stop.store(true, std::memory_order_release);
    wake();
    m_recvThread.join();
    m_recvThreadStatus = -1;
    m_stop.store(false);
    // The thread never reads the pipe; a byte left there would make each poll of the next receive
    // thread return at once, and it would spin.
    drainWake();
}

void CGameSocket::recvDataThreadFunc() {
    while (!isNeedStopRecvThread()) {
        // Unread bytes keep the socket readable, so polling it now would return at once and repeat
        // the notice. The thread waits in 5 ms steps until recvFromSock lowers the flag.
        if (m_noticeOutstanding.load(std::memory_order_acquire)) {
            waitForWake(kOutstandingPollMs);
            continue;
        }
        pollfd fds[2] = {{m_fd, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        int ready = ::poll(fds, m_wake[0] >= 0 ? 2 : 1, kThreadPollMs);
        if (ready < 0 && errno != EINTR) {
            m_lost.store(true, std::memory_order_release);
            reportLoss();
            return;
        }
        if (ready <= 0 || fds[0].revents == 0 || isNeedStopRecvThread()) continue;
        int peeked = Check();
        // Saved right after the peek, before another call can change errno.
        int error = errno;
        if (peeked > 0) {
            // Raised before posting: if the main thread pulled in between, a later store would
            // cover its reset, and the thread would wait for a pull that had already happened.
            m_noticeOutstanding.store(true, std::memory_order_release);
            post(SOCKET_DATA_RECEIVED);
        } else if (peeked == 0 || hasError(error)) {
            if (isNeedStopRecvThread()) return;
            // The main thread closes the descriptor once it learns of the loss: closing it here
            // could let a new socket reuse the number under the main thread's feet.
            m_lost.store(true, std::memory_order_release);
            reportLoss();
            return;
        }
    }
}

int CGameSocket::Check() {
    char byte = 0;
    // MSG_PEEK leaves the byte in place for recvFromSock; MSG_DONTWAIT keeps the thread from
    // hanging if the readiness was false.
    return static_cast<int>(::recv(m_fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT));
}

bool CGameSocket::recvFromSock() {
    // With a full ring the notice stays outstanding, so the receive thread keeps quiet until
    // frames have been cut and a later pull finds room.
    if (!usable() || m_ring.full()) return false;
    m_noticeOutstanding.store(false, std::memory_order_release);
    std::span<char> space = m_ring.writableSpan();
    ssize_t got = ::recv(m_fd, space.data(), space.size(), MSG_DONTWAIT);
    if (got > 0) {
        m_ring.commit(static_cast<int>(got));
        if (static_cast<std::size_t>(got) == space.size() && !m_ring.full()) {
            // The first read ended at the ring's end: the rest may go to its start.
            std::span<char> more = m_ring.writableSpan();
            ssize_t extra = ::recv(m_fd, more.data(), more.size(), MSG_DONTWAIT);
            // A close or an error met here is left for the next read to find, since the first read
            // did bring bytes.
            if (extra > 0) m_ring.commit(static_cast<int>(extra));
        }
        return true;
    }
    if (got == 0) {
        dropConnection("closed by the peer");
        return false;
    }
    int error = errno;
    // Nothing was waiting, which is no failure. True therefore does not mean that bytes came;
    // ReceiveMsg compares the ring's count for that.
    if (!hasError(error)) return true;
    dropConnection(std::strerror(error));
    return false;
}

bool CGameSocket::ReceiveMsg(char* buffer, int& size) {
    if (!buffer || size < ReceiveRing::kMaxFrameSize) {
        engine::log("CGameSocket: ReceiveMsg needs a buffer of %d bytes", ReceiveRing::kMaxFrameSize);
        return false;
    }
    // Pull at most twice: once for the length field, once for the rest of the frame.
    for (int pulls = 0;; ++pulls) {
        int frameSize = 0;
        switch (m_ring.cutFrame(buffer, size, frameSize)) {
            case ReceiveRing::CutResult::Frame:
                size = frameSize;
                return true;
            case ReceiveRing::CutResult::BadLength:
            case ReceiveRing::CutResult::NoRoom:
                return false;
            case ReceiveRing::CutResult::Incomplete:
                break;
        }
        int before = m_ring.count();
        // An unchanged count means nothing arrived, so trying again is pointless. The partial
        // frame stays in the ring for a later call, and false alone does not mean the connection
        // is lost.
        if (pulls == 2 || !recvFromSock() || m_ring.count() == before) return false;
    }
}

bool CGameSocket::SendMsg(const void* bytes, int n) {
    if (!bytes || n < 1 || !usable()) return false;
    // With 8000 bytes waiting and n = 500, 8500 exceeds 8192 and a flush is tried. If it sends
    // only 100, 7900 + 500 is still too much and the connection is dropped.
    if (m_sendLength + n > kSendBufferSize) {
        if (!Flush()) return false;
        if (m_sendLength + n > kSendBufferSize) {
            engine::log("CGameSocket: %d bytes do not fit the %d-byte send buffer (%d waiting)", n, kSendBufferSize,
                        m_sendLength);
            dropConnection("message too large");
            return false;
        }
    }
    std::memcpy(m_sendBuffer.get() + m_sendLength, bytes, static_cast<std::size_t>(n));
    m_sendLength += n;
    return true;
}

bool CGameSocket::Flush() {
    if (!usable()) return false;
    if (m_sendLength <= 0) return true;
    ssize_t sent =
        ::send(m_fd, m_sendBuffer.get(), static_cast<std::size_t>(m_sendLength), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent > 0) {
        m_sendLength -= static_cast<int>(sent);
        // The regions may overlap, hence memmove. Of 5000 waiting bytes with 3000 sent, the last
        // 2000 move to the front.
        std::memmove(m_sendBuffer.get(), m_sendBuffer.get() + sent, static_cast<std::size_t>(m_sendLength));
        return true;
    }
    int error = errno;
    if (sent < 0 && hasError(error)) {
        dropConnection(std::strerror(error));
        return false;
    }
    // The system could take nothing just now. The bytes stay queued, so true does not mean the
    // buffer is empty.
    return true;
}

void CGameSocket::Destroy() { closeConnection(); }

bool CGameSocket::isConnected() const {
    // The descriptor is the connect thread's until it has finished.
    if (m_connectThread.joinable() && !m_connectFinished.load(std::memory_order_acquire)) return false;
    return m_fd >= 0 && !m_lost.load(std::memory_order_acquire);
}

void CGameSocket::reap() {
    // Joined only once finished, so this does not hold the main thread up for the length of an
    // attempt.
    if (m_connectThread.joinable() && m_connectFinished.load(std::memory_order_acquire)) m_connectThread.join();
    // The receive thread saw the loss and reported it; closing is the main thread's part.
    if (m_connectThread.joinable()) return;  // the descriptor is still the connect thread's
    if (m_lost.load(std::memory_order_acquire) && m_fd >= 0) closeConnection();
}

bool CGameSocket::usable() {
    reap();
    return !m_connectThread.joinable() && m_fd >= 0;
}

// Must not run on the connect or receive thread, which would then join itself.
void CGameSocket::closeConnection() {
    m_stop.store(true, std::memory_order_release);
    wake();
    if (m_connectThread.joinable()) m_connectThread.join();
    if (m_recvThread.joinable()) m_recvThread.join();
    m_recvThreadStatus = -1;
    // No lingering: close() returns at once and the system sends what is left.
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_ring.clear();
    m_sendLength = 0;
    std::memset(m_sendBuffer.get(), 0, kSendBufferSize);
}

void CGameSocket::dropConnection(const char* why) {
    engine::log("CGameSocket: connection to %s:%d dropped: %s", m_host.c_str(), m_port, why);
    // Ends the receive thread first, so the loss is reported with the descriptor closed and the
    // buffers empty.
    closeConnection();
    reportLoss();
}

void CGameSocket::reportLoss() {
    // Both threads may notice the same loss; the exchange lets just the first one post.
    // startConnect arms it again.
    if (!m_lossReported.exchange(true, std::memory_order_acq_rel)) post(SOCKET_DISCONNECTED);
}

void CGameSocket::post(const char* name) { MTNotificationQueue::sharedInstance()->postNotification(name, m_owner); }

void CGameSocket::wake() {
    if (m_wake[1] < 0) return;
    char byte = 1;
    [[maybe_unused]] ssize_t written = ::write(m_wake[1], &byte, 1);  // a full pipe is awake already
}

void CGameSocket::drainWake() {
    if (m_wake[0] < 0) return;
    char bytes[64];
    // Ends when the non-blocking read finds nothing more.
    while (::read(m_wake[0], bytes, sizeof bytes) > 0) {
    }
}

void CGameSocket::waitForWake(int ms) {
    if (m_wake[0] < 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return;
    }
    pollfd fd{m_wake[0], POLLIN, 0};
    ::poll(&fd, 1, ms);
}

bool CGameSocket::hasError(int error) {
    // These codes mean "not now" or "interrupted", so the call can be repeated later; other codes
    // count as the end of the connection.
    return error != EINPROGRESS && error != EAGAIN && error != EWOULDBLOCK && error != EINTR;
}
