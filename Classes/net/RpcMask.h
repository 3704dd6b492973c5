#pragma once

/// The screen mask that a pending server call raises, reached through the root scene once it
/// exists. The root scene installs its two mask functions; until then both calls do nothing.
class RpcMask {
public:
    RpcMask() = delete;

    struct Hooks {
        void (*add)(bool withRing, bool forServerCall) = nullptr;
        void (*remove)(bool onlyServerCallMask) = nullptr;
    };
    /// Installs the root scene's mask functions (a default Hooks{} uninstalls them).
    static void install(const Hooks& hooks);

    /// Raises the mask (`withRing`: with the loading ring; `forServerCall`: marked as a call's).
    static void addScreenMask(bool withRing, bool forServerCall);
    /// Removes the mask; with `onlyServerCallMask` only when a server call raised it.
    static void removeScreenMask(bool onlyServerCallMask);
};
