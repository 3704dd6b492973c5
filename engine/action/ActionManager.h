#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

/// Runs actions per node. Each node with actions has one timer on the scheduler that steps
/// them, so a node's actions pause with its timers while it is off stage. An action added
/// during a frame is first stepped by the next frame; it reaches its end values on the frame
/// at which its duration has elapsed. The manager retains running actions, not their nodes
/// (a node stops its actions when it is destroyed).
class ActionManager {
public:
    static ActionManager* getInstance();

    /// Starts `action` on `target`; `paused` when the node is off stage.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    [[nodiscard]] Action* getActionByTag(int tag, const Node* target) const;
    [[nodiscard]] int numberOfRunningActionsInTarget(const Node* target) const;

    /// Recreates the stepping timer of `target` after its timers were cleared.
    void reschedule(Node* target, bool paused);
    /// Stops every action (tests).
    void removeAllActions();
    [[nodiscard]] std::size_t targetCount() const { return m_entries.size(); }

private:
    struct Entry {
        std::vector<Action*> actions;        // null: removed while stepping
        std::vector<unsigned long> addedAt;  // frame number when added
        bool stepping = false;
    };
    ActionManager() = default;
    void step(Node* target, float dt);
    void scheduleStep(Node* target, bool paused);
    void releaseEntry(Entry& entry);
    static void compact(Entry& entry);

    std::unordered_map<const Node*, std::unique_ptr<Entry>> m_entries;
};

}  // namespace engine
