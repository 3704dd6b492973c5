#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/scene/Geometry.h"

namespace engine {

class Label;
class Node;

/// Drives and inspects the scene from outside, as a person would: finds nodes, touches them,
/// presses the back key, takes screenshots. Tests and the host's --script use it.
///
/// Points are engine design points (origin bottom-left) unless a name says top-left: the
/// top-left forms take x to the right and y downward from the design area's top-left corner.
class SceneDriver {
public:
    /// The running scene, or null.
    static Node* root();

    /// The first node of the subtree (the node, then its children in drawing order, depth
    /// first) for which `match` is true, or null.
    static Node* find(Node* root, const std::function<bool(Node*)>& match);
    static std::vector<Node*> findAll(Node* root, const std::function<bool(Node*)>& match);
    template <class T>
    static T* findByType(Node* root) {
        return static_cast<T*>(find(root, [](Node* n) { return as<T>(n) != nullptr; }));
    }
    static Node* findByName(Node* root, const std::string& name);
    /// A label shown on screen (visible up its chain) whose text contains `text` (equals it
    /// when `exact`).
    static Label* findLabel(Node* root, const std::string& text, bool exact = false);

    /// The subtree as text, one node a line, indented by depth: type, name, tag, position,
    /// size, z, hidden, label text.
    static std::string dumpTree(Node* root);
    /// The node's class name without the engine's namespace.
    static std::string typeName(const Node* node);

    /// A touch that begins and ends at `point`.
    static void tap(const Point& point);
    static void tapTopLeft(float x, float y) { tap(fromTopLeft(x, y)); }
    /// Taps the centre of a node's content box.
    static void tapNode(const Node* node);
    /// A touch from `from` to `to` in `steps` moves.
    static void drag(const Point& from, const Point& to, int steps = 5);
    /// Touch phases one at a time (for touches held across frames); `id` from beginTouch.
    static int beginTouch(const Point& point);
    static void moveTouch(int id, const Point& point);
    static void endTouch(int id, const Point& point);
    /// The back key.
    static void pressBack();

    /// Design point of a top-left design position.
    static Point fromTopLeft(float x, float y);
    /// World (design) position of the centre of a node's content box.
    static Point centreOf(const Node* node);

    /// Draws the current state and writes a PNG file; false when there is no renderer.
    static bool saveScreenshot(const std::string& path);
};

}  // namespace engine
