#pragma once

#include <vector>

#include "engine/base/Object.h"

namespace engine {

class Layer;

/// Delivers the back and menu keys to the layers that turned key input on, in registration
/// order. Layers are held weakly and retained during their call; a layer added during a
/// dispatch is not called by it, one removed is not called after its removal.
class KeypadDispatcher {
public:
    static KeypadDispatcher* getInstance();

    /// Adds `layer` (once).
    void addDelegate(Layer* layer);
    void removeDelegate(Layer* layer);
    [[nodiscard]] bool isDelegate(const Layer* layer) const;
    [[nodiscard]] std::size_t delegateCount() const;

    /// The back key (Escape on the desktop): every delegate's keyBackClicked, or only the
    /// latest delegate that takes it alone (`Layer::takesBackKeyAlone`, a popup on top).
    void dispatchBackClicked();
    /// The menu key: every delegate's keyMenuClicked.
    void dispatchMenuClicked();

    /// Drops every delegate (tests).
    void reset();

private:
    KeypadDispatcher() = default;
    template <class Call>
    void dispatch(Call call);
    std::vector<WeakRef<Layer>> m_delegates;
};

}  // namespace engine
