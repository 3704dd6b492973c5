/*
 * Finds nodes in the scene tree, prints the tree as text, and injects touches and the back key
 * through the dispatchers. Searches share one depth-first walk, and tap and drag are built from
 * beginTouch, moveTouch and endTouch. The only state kept here is the counter for touch ids; a
 * touch begun by hand needs its id passed on until endTouch.
 */
#include "engine/platform/SceneDriver.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "engine/event/KeypadDispatcher.h"
#include "engine/event/TouchDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Injected touches keep clear of the ids the real mouse and fingers use.
int g_nextTouchId = 100000;

// Visits a node before its children. A false from `visit` skips only that node's subtree: its
// siblings are still visited, so a search that wants to stop has to keep returning false.
void walk(Node* node, const std::function<bool(Node*)>& visit) {
    if (!node || !visit(node)) return;
    // A visit may not change the tree, so plain iteration is safe.
    for (Node* child : node->getChildren()) walk(child, visit);
}

// %g drops trailing zeros, so 12.0 prints as "12" and 0.5 as "0.5". It keeps six significant
// digits: 1234567 prints as "1.23457e+06".
std::string format(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

void dump(const Node* node, int depth, std::string& out) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += SceneDriver::typeName(node);
    // Name, tag, z order and the hidden mark appear only when they differ from the usual, which
    // keeps the line of a plain node short.
    if (!node->getName().empty()) out += " name=\"" + node->getName() + "\"";
    if (node->getTag() != Node::kInvalidTag) out += " tag=" + std::to_string(node->getTag());
    out += " pos=(" + format(node->getPositionX()) + "," + format(node->getPositionY()) + ")";
    out += " size=(" + format(node->getContentSize().width) + "," + format(node->getContentSize().height) + ")";
    if (node->getZOrder() != 0) out += " z=" + std::to_string(node->getZOrder());
    if (!node->isVisible()) out += " hidden";
    if (const auto* label = as<Label>(node)) out += " text=\"" + label->getString() + "\"";
    out += "\n";
    for (const Node* child : node->getChildren()) dump(child, depth + 1, out);
}

}  // namespace

Node* SceneDriver::root() { return Director::getInstance()->getRunningScene(); }

Node* SceneDriver::find(Node* root, const std::function<bool(Node*)>& match) {
    Node* found = nullptr;
    walk(root, [&](Node* n) {
        // Once a node is found, the walk still passes the remaining siblings of its ancestors, but
        // `match` is not called again and no further subtree is entered.
        if (found) return false;
        if (match(n)) found = n;
        return found == nullptr;
    });
    return found;
}

std::vector<Node*> SceneDriver::findAll(Node* root, const std::function<bool(Node*)>& match) {
    std::vector<Node*> found;
    walk(root, [&](Node* n) {
        if (match(n)) found.push_back(n);
        // Going on below a match lets nested matches be listed too, parents before their children.
        return true;
    });
    return found;
}

Node* SceneDriver::findByName(Node* root, const std::string& name) {
    return find(root, [&](Node* n) { return n->getName() == name; });
}

Label* SceneDriver::findLabel(Node* root, const std::string& text, bool exact) {
    // The cast holds because the predicate rejects every node that is not a Label. Without
    // `exact`, an empty `text` matches the first label visible in the tree.
    return static_cast<Label*>(find(root, [&](Node* n) {
        const auto* label = as<Label>(n);
        if (!label || !label->isVisibleInTree()) return false;
        return exact ? label->getString() == text : label->getString().find(text) != std::string::npos;
    }));
}

std::string SceneDriver::typeName(const Node* node) {
    if (!node) return "null";
    const char* mangled = typeid(*node).name();
    int status = 0;
    // The demangled name is a malloc'd buffer that the caller must free. On failure the pointer is
    // null, the mangled name is used instead, and free(nullptr) does nothing.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    const std::string prefix = "engine::";
    // Strips the prefix only at the very start: "engine::Label" becomes "Label", while a class
    // from another namespace keeps its full name.
    if (name.compare(0, prefix.size(), prefix) == 0) name.erase(0, prefix.size());
    return name;
}

std::string SceneDriver::dumpTree(Node* root) {
    std::string out;
    if (root) dump(root, 0, out);
    return out;
}

int SceneDriver::beginTouch(const Point& point) {
    // Each touch takes a new id, so several touches held at once stay distinct.
    const int id = g_nextTouchId++;
    TouchDispatcher::getInstance()->touchBegan(id, point);
    return id;
}

void SceneDriver::moveTouch(int id, const Point& point) { TouchDispatcher::getInstance()->touchMoved(id, point); }

void SceneDriver::endTouch(int id, const Point& point) { TouchDispatcher::getInstance()->touchEnded(id, point); }

// beginTouch runs first because its result is an argument of endTouch.
void SceneDriver::tap(const Point& point) { endTouch(beginTouch(point), point); }

void SceneDriver::tapNode(const Node* node) {
    // centreOf turns null into a default Point, so without this check a null node would cause a
    // tap there.
    if (node) tap(centreOf(node));
}

void SceneDriver::drag(const Point& from, const Point& to, int steps) {
    const int id = beginTouch(from);
    // Zero or negative counts become one step, which avoids dividing by zero below and sends at
    // least one move.
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        // From x 0 to x 100 in 5 steps, the moves go to 20, 40, 60, 80 and 100. The last one is
        // already at `to`, where the touch then ends.
        moveTouch(id, from + (to - from) * t);
    }
    endTouch(id, to);
}

void SceneDriver::pressBack() { KeypadDispatcher::getInstance()->dispatchBackClicked(); }

// Flips y within the design height: at height 640, y 100 from the top is 540 from the bottom.
Point SceneDriver::fromTopLeft(float x, float y) { return {x, Director::getInstance()->getDesignSize().height - y}; }

Point SceneDriver::centreOf(const Node* node) {
    if (!node) return {};
    const Size& size = node->getContentSize();
    // The centre is taken in the node's own space, (50, 20) for a 100 x 40 box, and then
    // converted, so the transforms of the node and its parents count.
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

bool SceneDriver::saveScreenshot(const std::string& path) { return Director::getInstance()->saveScreenshot(path); }

}  // namespace engine
