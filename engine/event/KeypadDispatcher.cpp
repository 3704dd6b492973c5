/*
 * Keeps weak references to layers in the order they were added and calls them for the back and
 * menu keys. Both keys share one dispatch loop, except when a layer claims the back key for
 * itself. Destroyed layers may linger in the list until a dispatch sweeps them out.
 */
#include "engine/event/KeypadDispatcher.h"

#include <algorithm>

#include "engine/scene/Layer.h"

namespace engine {

KeypadDispatcher* KeypadDispatcher::getInstance() {
    static KeypadDispatcher dispatcher;
    return &dispatcher;
}

void KeypadDispatcher::addDelegate(Layer* layer) {
    if (!layer || isDelegate(layer)) return;
    m_delegates.emplace_back(layer);
}

void KeypadDispatcher::removeDelegate(Layer* layer) {
    // Compares the stored address, so an entry whose layer is already destroyed is matched too.
    m_delegates.erase(std::remove_if(m_delegates.begin(), m_delegates.end(),
                                     [layer](const WeakRef<Layer>& d) { return d.address() == layer; }),
                      m_delegates.end());
}

bool KeypadDispatcher::isDelegate(const Layer* layer) const {
    return std::any_of(m_delegates.begin(), m_delegates.end(),
                       [layer](const WeakRef<Layer>& d) { return d.get() == layer; });
}

std::size_t KeypadDispatcher::delegateCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_delegates.begin(), m_delegates.end(), [](const WeakRef<Layer>& d) { return !d.expired(); }));
}

template <class Call>
void KeypadDispatcher::dispatch(Call call) {
    // Handlers may add or remove delegates, which would invalidate iterators into m_delegates; the
    // loop walks a copy instead.
    const std::vector<WeakRef<Layer>> snapshot = m_delegates;
    for (const WeakRef<Layer>& ref : snapshot) {
        Layer* layer = ref.get();
        // Removed during this dispatch: not called any more.
        if (!layer || !isDelegate(layer)) continue;
        RetainGuard keep(layer);
        call(layer);
    }
    m_delegates.erase(
        std::remove_if(m_delegates.begin(), m_delegates.end(), [](const WeakRef<Layer>& d) { return d.expired(); }),
        m_delegates.end());
}

void KeypadDispatcher::dispatchBackClicked() {
    Layer* alone = nullptr;
    // The scan does not stop at the first match, so the last one wins: if the first and second of
    // three layers claim the key, the second gets it.
    for (const WeakRef<Layer>& ref : m_delegates)
        if (Layer* layer = ref.get(); layer && layer->takesBackKeyAlone()) alone = layer;
    if (alone) {
        RetainGuard keep(alone);
        alone->keyBackClicked();
        return;
    }
    dispatch([](Layer* layer) { layer->keyBackClicked(); });
}

void KeypadDispatcher::dispatchMenuClicked() {
    dispatch([](Layer* layer) { layer->keyMenuClicked(); });
}

void KeypadDispatcher::reset() { m_delegates.clear(); }

}  // namespace engine
