#pragma once

#include <string>

#include "core/WQCallbackContainer.h"

/// Puts a sprite-sheet group ("texture/" + group + ".plist" and its texture) into the sprite
/// frame cache and reports back, inside the `load` call: with the callback, called with the
/// sheet's path as a boxed string, or else with the notification "resLoadComplete" carrying
/// the completion object. A sheet loaded before is not loaded again; a missing sheet is
/// logged by the cache and still reported. One loader may load one group after another,
/// also from its own callback.
class ResLoader : public WQCallbackContainer {
public:
    /// Name of the notification posted by the callback-less form.
    static inline const std::string RES_LOAD_COMPLETE = "resLoadComplete";
    /// Longest sheet path kept (longer groups are refused).
    static constexpr std::size_t kMaxPathLength = 255;

    /// A new loader with an empty callback, autoreleased.
    static ResLoader* create();

    /// Sets the callback (target, selector, callback object) and loads `group`.
    void load(const std::string& group, engine::Object* target, engine::SelCallFuncO selector,
              engine::Object* object = nullptr);
    /// Loads `group` and reports with "resLoadComplete" and `object` unless a callback is set.
    void load(const std::string& group, engine::Object* object);
    /// The load itself: path, sheet, report.
    void startLoad(const std::string& group);

    /// "texture/" + group + ".plist" of the last load.
    [[nodiscard]] const std::string& getPath() const { return m_path; }
    /// The sheet path of a group.
    [[nodiscard]] static std::string pathForGroup(const std::string& group);

private:
    ResLoader() = default;
    std::string m_path;
    engine::WeakRef<engine::Object> m_completionObject;
};
