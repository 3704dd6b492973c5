/*
 * Names the notifications about server connections and the session, and makes events for those
 * posted with an object. The data server has names for connecting and disconnecting too, while the
 * platform and chat servers have only success and failure.
 */
#pragma once

#include "core/WQEvent.h"

/// Connection and session notifications; most are posted without an object.
class StreamEvent : public WQEvent {
public:
    static constexpr const char* VERSION_NOT_SAME = "versionError";
    static constexpr const char* USER_RELOGIN = "userRelogin";
    static constexpr const char* DATA_CREATED = "dataCreated";
    // The text differs from the constant's name, so a log or text search has to look for
    // "smdSendLock"; use the constant on both the posting and observing side.
    static constexpr const char* CMD_SEND_LOCK = "smdSendLock";
    static constexpr const char* DATASERVER_CONNECTED = "dataserverConnected";
    static constexpr const char* DATASERVER_CONNECT_FAIL = "dataserverConnectFail";
    static constexpr const char* DATASERVER_DISCONNECTED = "dataserverDisConnect";
    static constexpr const char* DATASERVER_CONNECT_CONNECTING = "dataserverConnecting";
    static constexpr const char* PLATSERVER_CONNECTED = "platserverConnected";
    static constexpr const char* PLATSERVER_CONNECT_FAIL = "platserverConnectFail";
    static constexpr const char* CHATSERVER_CONNECTED = "chatserverConnected";
    static constexpr const char* CHATSERVER_CONNECTED_FAIL = "chatserverConnectFail";

    /// A new autoreleased event of this class; null when initialisation fails.
    static StreamEvent* create(const std::string& name, engine::Array* data = nullptr) {
        return createEvent<StreamEvent>(name, data);
    }
};
