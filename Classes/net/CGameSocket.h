#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Object.h"
#include "net/ReceiveRing.h"

/// A byte holder: what the compression step hands to the sender.
class CDataBuffer {
public:
    /// A holder of `n` zero bytes (none for n <= 0).
    static std::unique_ptr<CDataBuffer> create(int n);

    /// Replaces the bytes by `n` fresh zero bytes.
    void init(int n);
    /// Replaces the bytes by a copy of `n` bytes of `src` (none when src is null or n <= 0).
    void copyBuf(const void* src, int n);
    /// Frees the bytes; the size becomes 0.
    void destroy();
    /// Replaces the bytes by `bytes`.
    void setBuf(std::vector<char> bytes) { m_bytes = std::move(bytes); }
    /// Shrinks or grows (with zero bytes) to `n` bytes.
    void setBufSize(int n) { m_bytes.resize(n > 0 ? static_cast<std::size_t>(n) : 0); }

    [[nodiscard]] char* getBuf() { return m_bytes.data(); }
    [[nodiscard]] const char* getBuf() const { return m_bytes.data(); }
    [[nodiscard]] int getBufSize() const { return static_cast<int>(m_bytes.size()); }

private:
    std::vector<char> m_bytes;
};

/// The TCP client under one server connection.
///
/// Connecting runs on a connect thread of its own; once connected, a receive thread watches the
/// socket and only reports that bytes are waiting. The main thread does all reading and
/// writing: it pulls bytes into a 64 KiB ring, cuts reply frames from it and sends through an
/// 8 KiB send buffer. Every event goes through the cross-thread queue with the owner as the
/// notification's object, so an owner hears only its own socket:
/// - SOCKET_CONNECTED / SOCKET_CONNECTFAIL: once per connection attempt (none for an attempt
///   that Destroy() or a new startConnect() cancelled);
/// - SOCKET_DATA_RECEIVED: bytes wait on the socket; posted again only after the main thread
///   has pulled from the socket, so notices do not pile up;
/// - SOCKET_DISCONNECTED: once per connection, when it is lost (peer close, a hard error, a
///   message that cannot be sent), whichever thread notices; never for the owner's own
///   Destroy().
/// At most one connect or receive thread runs at a time, and each has ended before the next
/// attempt starts; the threads touch only the descriptor and atomic flags, never the buffers.
/// All public functions are for the main thread.
class CGameSocket {
public:
    static constexpr char SOCKET_CONNECTED[] = "CGameSocket::SOCKET_CONNECTED";
    static constexpr char SOCKET_CONNECTFAIL[] = "CGameSocket::SOCKET_CONNECTFAIL";
    static constexpr char SOCKET_DATA_RECEIVED[] = "CGameSocket::SOCKET_DATA_RECEIVED";
    static constexpr char SOCKET_DISCONNECTED[] = "CGameSocket::SOCKET_DISCONNECTED";

    static constexpr int kSendBufferSize = 8192;
    static constexpr int kConnectTimeoutSeconds = 30;

    /// `owner` is carried as the object of every notice; it is never retained or read.
    explicit CGameSocket(engine::Object* owner);
    /// Closes like Destroy(): waits for the socket's threads to end (promptly) first.
    ~CGameSocket();
    CGameSocket(const CGameSocket&) = delete;
    CGameSocket& operator=(const CGameSocket&) = delete;

    /// Stores where to connect: a dotted IPv4 text (host names are never looked up) and a port.
    void setTarget(const std::string& host, int port);
    /// Closes what is open and starts a connect thread with a 30-second limit; its outcome comes
    /// as SOCKET_CONNECTED or SOCKET_CONNECTFAIL.
    void startConnect();

    /// Starts the receive thread once connected; returns its status: 0 running, -1 none (not
    /// connected, or it could not start). A second call while it runs starts nothing.
    int StartRecvThread();
    /// Stops the receive thread and waits for it (it ends within one poll step).
    void StopRecvThread();

    /// Pulls waiting bytes into the ring; true while the connection is usable. A peer close or
    /// a hard error drops the connection (reported once) and gives false.
    bool recvFromSock();
    /// Cuts one whole reply frame into `buffer` (`size` in: its capacity, at least
    /// ReceiveRing::kMaxFrameSize; out: the frame's size). Pulls from the socket when the ring
    /// holds too little. A length outside 1..32768 empties the ring. True when a frame was cut.
    bool ReceiveMsg(char* buffer, int& size);

    /// Queues `n` bytes for sending, flushing first when they do not fit. Bytes that cannot fit
    /// even then drop the connection. True when queued.
    bool SendMsg(const void* bytes, int n);
    /// One send() of the waiting bytes; what it did not take stays for the next flush. False
    /// when the connection is closed or was dropped by a hard error.
    bool Flush();

    /// Closes the connection or cancels the attempt, without a notice; waits for the threads,
    /// empties both buffers. Harmless when already closed.
    void Destroy();

    /// True from a completed connect until the connection is closed or lost.
    [[nodiscard]] bool isConnected() const;
    [[nodiscard]] int getRecvThreadStatus() const { return m_recvThreadStatus; }
    /// Bytes held in the receive ring, and waiting in the send buffer.
    [[nodiscard]] int getBufferedBytes() const { return m_ring.count(); }
    [[nodiscard]] int getSendLength() const { return m_sendLength; }
    [[nodiscard]] engine::Object* getOwner() const { return m_owner; }
    [[nodiscard]] const std::string& getHost() const { return m_host; }
    [[nodiscard]] int getPort() const { return m_port; }

private:
    void connectThreadFunc(std::string host, int port);
    /// Connect thread: 1 connected (descriptor stored), 0 failed or cancelled.
    int Create(const std::string& host, int port, int timeoutSeconds, bool keepAlive);
    void recvDataThreadFunc();
    /// Receive thread: result of a one-byte peek; errno is kept for the caller.
    int Check();
    [[nodiscard]] bool isNeedStopRecvThread() const { return m_stop.load(std::memory_order_acquire); }

    /// Main thread: joins a finished connect thread and finishes closing a lost connection.
    void reap();
    /// Main thread: the connection is open and no thread is connecting.
    bool usable();
    /// Main thread: stops every thread, closes the descriptor, empties the buffers.
    void closeConnection();
    /// Main thread: closes, then reports the loss (once).
    void dropConnection(const char* why);
    /// Any thread: posts SOCKET_DISCONNECTED unless this connection's loss was reported.
    void reportLoss();
    void post(const char* name);
    void wake();
    void drainWake();
    /// Waits up to `ms` for a wake-up.
    void waitForWake(int ms);
    [[nodiscard]] static bool hasError(int error);

    engine::Object* const m_owner;
    std::thread m_connectThread;
    std::atomic<bool> m_connectFinished{false};
    int m_recvThreadStatus = -1;
    std::thread m_recvThread;
    std::string m_host;
    int m_port = 0;
    int m_fd = -1;  // written by the connect thread before it ends; read by the receive thread
    std::unique_ptr<char[]> m_sendBuffer;
    int m_sendLength = 0;
    ReceiveRing m_ring;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_lost{false};
    std::atomic<bool> m_lossReported{false};
    std::atomic<bool> m_noticeOutstanding{false};  // a data notice waits for the main thread's pull
    int m_wake[2] = {-1, -1};                      // self-pipe that interrupts the threads' polls
};
