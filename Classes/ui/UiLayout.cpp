/*
 * Turns the JSON text of a layout into buttons with captions and into timed actions that move and
 * fade them. read first builds the buttons and notes their integer tags, then uses the tags to tie
 * each action's frames to a button name. From then on names are the key to everything: lookups,
 * playAction and the tap handler. The frames are kept sorted by time, which both actionDuration
 * and playAction rely on. Missing or mistyped JSON values fall back to defaults instead of failing
 * the read.
 */
#include "ui/UiLayout.h"

#include <rapidjson/document.h>

#include <algorithm>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"

namespace {

constexpr float kFramesPerSecond = 60.0f;

// Checks for an object first because rapidjson's FindMember requires one. The result points into
// the document and is valid only as long as the document is.
const rapidjson::Value* member(const rapidjson::Value& v, const char* name) {
    if (!v.IsObject()) return nullptr;
    auto it = v.FindMember(name);
    return it == v.MemberEnd() ? nullptr : &it->value;
}

// A value of another type counts as missing. The explicit length keeps text after an embedded null
// character.
std::string text(const rapidjson::Value& v, const char* name, const std::string& fallback = {}) {
    const rapidjson::Value* m = member(v, name);
    return m && m->IsString() ? std::string(m->GetString(), m->GetStringLength()) : fallback;
}

float number(const rapidjson::Value& v, const char* name, float fallback = 0) {
    const rapidjson::Value* m = member(v, name);
    return m && m->IsNumber() ? static_cast<float>(m->GetDouble()) : fallback;
}

bool flag(const rapidjson::Value& v, const char* name, bool fallback) {
    const rapidjson::Value* m = member(v, name);
    return m && m->IsBool() ? m->GetBool() : fallback;
}

}  // namespace

UiLayout* UiLayout::createFromFile(const std::string& path) {
    std::string content;
    if (!engine::FileUtils::getInstance()->getFileData(path, content)) {
        engine::log("UiLayout: cannot read %s", path.c_str());
        return nullptr;
    }
    return createFromText(content, path);
}

UiLayout* UiLayout::createFromText(const std::string& content, const std::string& what) {
    auto* layout = finishCreate(new UiLayout());
    if (!layout || !layout->read(content, what)) return nullptr;
    return layout;
}

// Expects a fresh layout, since nothing from an earlier read is cleared. The document is local, so
// whatever is kept is copied out of it. A false result comes only from the check of the tree,
// before any button is made.
bool UiLayout::read(const std::string& content, const std::string& what) {
    rapidjson::Document doc;
    doc.Parse(content.data(), content.size());
    const rapidjson::Value* tree = doc.HasParseError() ? nullptr : member(doc, "widgetTree");
    const rapidjson::Value* children = tree ? member(*tree, "children") : nullptr;
    if (!children || !children->IsArray()) {
        engine::log("UiLayout: %s is no layout (no widgetTree children)", what.c_str());
        return false;
    }
    const rapidjson::Value* options = member(*tree, "options");
    // Like the editor's touch group: placed by its bottom-left corner, widgets inside it.
    setAnchorPoint({0.0f, 0.0f});
    // A tree without options gives a layout of size zero, and its buttons are still read.
    setContentSize(options ? engine::Size{number(*options, "width"), number(*options, "height")} : engine::Size{});
    std::map<int, std::string> tags;
    for (const rapidjson::Value& child : children->GetArray()) {
        // Counts the buttons kept so far, so children that were skipped do not use up the limit.
        if (m_widgets.size() >= kMaxWidgets) {
            engine::log("UiLayout: %s holds more than %zu widgets; the rest are left out", what.c_str(), kMaxWidgets);
            break;
        }
        const rapidjson::Value* o = member(child, "options");
        if (text(child, "classname") != "Button" || !o) continue;
        const std::string name = text(*o, "name");
        // The name is the key in m_widgets and the identity reported on a tap, so it must be
        // present and unique; of two equal names the first in the file wins.
        if (name.empty() || m_widgets.count(name)) {
            engine::log("UiLayout: %s: a button without a name or with a repeated one is left out", what.c_str());
            continue;
        }
        const rapidjson::Value* normal = member(*o, "normalData");
        WQButton* button = WQButton::create(normal ? text(*normal, "path") : "");
        button->setName(name);
        button->setPosition({number(*o, "x"), number(*o, "y")});
        button->setVisible(flag(*o, "visible", true));
        button->setEnable(flag(*o, "touchAble", true));
        button->addTargetWithActionForControlEvents(this, engine::controlSelector(&UiLayout::onButton),
                                                    engine::ControlEvent::kTouchUpInside);
        addChild(button);
        const float w = button->getContentSize().width, h = button->getContentSize().height;
        WQLabel* caption = TextFieldManager::createCommonText(w, h, text(*o, "text"), TextFieldManager::DEFAULT_FONT,
                                                              static_cast<int>(number(*o, "fontSize", 22)),
                                                              TextFieldManager::WHITE_TEXT_COLOR);
        // The caption is a child of the button, so this is the centre in the button's own space:
        // (100, 30) for a button of 200 x 60. It moves along when an action moves the button.
        caption->setPosition({w / 2, h / 2});
        button->addChild(caption);
        m_widgets[name] = {button, caption, text(*o, "callbackName")};
        // m_widgets iterates in sorted name order, so the file order has to be kept separately.
        m_order.push_back(name);
        const rapidjson::Value* tag = member(*o, "actiontag");
        // Only a button with an integer tag can be reached by an action. If two buttons share a
        // tag, the later one takes it.
        if (tag && tag->IsInt()) tags[tag->GetInt()] = name;
    }
    const rapidjson::Value* animation = member(doc, "animation");
    const rapidjson::Value* list = animation ? member(*animation, "actionlist") : nullptr;
    std::size_t frames = 0;
    // Stands in for a missing action list so that the loop below runs zero times. It is a named
    // value because the loop refers to it without copying.
    const rapidjson::Value empty(rapidjson::kArrayType);
    for (const rapidjson::Value& action : (list && list->IsArray() ? *list : empty).GetArray()) {
        const std::string name = text(action, "name");
        const rapidjson::Value* nodes = member(action, "actionnodelist");
        if (name.empty() || !nodes || !nodes->IsArray()) continue;
        // The entry is made even if no node below is usable; hasAction and playAction then still
        // report the name as known. Actions with the same name merge into one entry.
        auto& byWidget = m_actions[name];
        for (const rapidjson::Value& node : nodes->GetArray()) {
            const rapidjson::Value* tag = member(node, "ActionTag");
            const rapidjson::Value* list2 = member(node, "actionframelist");
            if (!tag || !tag->IsInt() || !tags.count(tag->GetInt()) || !list2 || !list2->IsArray()) continue;
            std::vector<Frame>& out = byWidget[tags[tag->GetInt()]];
            for (const rapidjson::Value& f : list2->GetArray()) {
                // The count runs across all actions of the file. Frame 513 ends its list, each
                // later list ends at its first frame, and the count left above 512 triggers the
                // single log line below.
                if (++frames > kMaxFrames) break;
                Frame frame;
                // Frame 90 becomes 1.5 seconds; a negative frame number counts as 0.
                frame.time = std::max(0.0f, number(f, "frameid")) / kFramesPerSecond;
                // Both keys must be present, otherwise the frame leaves the position alone.
                frame.hasPosition = member(f, "positionx") && member(f, "positiony");
                frame.x = number(f, "positionx");
                frame.y = number(f, "positiony");
                // -1 means that the frame does not touch the opacity, and a missing key gives the
                // same. Clamping comes before the cast, so 300 becomes 255 and -7 becomes -1.
                frame.opacity = static_cast<int>(std::clamp(number(f, "opacity", -1), -1.0f, 255.0f));
                out.push_back(frame);
            }
            // Nodes with the same tag append to one list, so it is sorted again after each node.
            std::sort(out.begin(), out.end(), [](const Frame& a, const Frame& b) { return a.time < b.time; });
        }
    }
    if (frames > kMaxFrames)
        engine::log("UiLayout: %s holds too many action frames; the rest are left out", what.c_str());
    return true;
}

WQButton* UiLayout::getButton(const std::string& name) const {
    auto it = m_widgets.find(name);
    return it == m_widgets.end() ? nullptr : it->second.button;
}

WQLabel* UiLayout::getCaption(const std::string& name) const {
    auto it = m_widgets.find(name);
    return it == m_widgets.end() ? nullptr : it->second.caption;
}

void UiLayout::setCaption(const std::string& name, const std::string& caption) {
    if (WQLabel* label = getCaption(name)) label->setString(caption);
}

// An empty result stands both for an unknown name and for a button without a callback name.
std::string UiLayout::getCallbackName(const std::string& name) const {
    auto it = m_widgets.find(name);
    return it == m_widgets.end() ? "" : it->second.callback;
}

// The frames are sorted, so the last one of each widget is its latest; widgets ending at 0.5 and
// 1.5 seconds give 1.5.
float UiLayout::actionDuration(const std::string& name) const {
    auto it = m_actions.find(name);
    float longest = 0;
    if (it != m_actions.end())
        for (const auto& [widget, frames] : it->second)
            if (!frames.empty()) longest = std::max(longest, frames.back().time);
    return longest;
}

bool UiLayout::playAction(const std::string& name) {
    auto it = m_actions.find(name);
    if (it == m_actions.end()) return false;
    for (const auto& [widget, frames] : it->second) {
        WQButton* button = getButton(widget);
        if (!button || frames.empty()) continue;
        // Stops whatever still runs on the button, so that replaying an action does not leave two
        // sequences moving it at once.
        button->stopAllActions();
        // The first frame is applied at once as the starting state; only the frames after it
        // become timed steps.
        const Frame& first = frames.front();
        if (first.hasPosition) button->setPosition({first.x, first.y});
        if (first.opacity >= 0) button->setOpacity(static_cast<std::uint8_t>(first.opacity));
        std::vector<engine::FiniteTimeAction*> steps;
        for (std::size_t i = 1; i < frames.size(); ++i) {
            // Steps last from one frame to the next: times 0, 0.5 and 1.5 give spans of 0.5 and
            // 1.0. Sorting keeps a span from being negative.
            const float span = frames[i].time - frames[i - 1].time;
            engine::FiniteTimeAction* move =
                frames[i].hasPosition ? engine::MoveTo::create(span, {frames[i].x, frames[i].y}) : nullptr;
            engine::FiniteTimeAction* fade =
                frames[i].opacity >= 0 ? engine::FadeTo::create(span, static_cast<std::uint8_t>(frames[i].opacity))
                                       : nullptr;
            // Move and fade run side by side so that together they take one span. A frame with
            // neither still becomes a delay, or the later steps would start too early.
            if (move && fade)
                steps.push_back(engine::Spawn::create({move, fade}));
            else if (move || fade)
                steps.push_back(move ? move : fade);
            else
                steps.push_back(engine::DelayTime::create(span));
        }
        // With a single frame there are no steps, and the button simply takes on that frame's
        // state.
        if (!steps.empty()) button->runAction(engine::Sequence::create(steps));
    }
    return true;
}

void UiLayout::onButton(engine::Object* sender, engine::ControlEvents /*event*/) {
    auto* button = dynamic_cast<WQButton*>(sender);
    if (!button || !m_onTap) return;
    // The handler may drop the last other reference to this layout, so the guard keeps it alive
    // until the call returns. The name is copied for the same reason: the handler may remove the
    // button.
    engine::RetainGuard keep(this);
    const std::string name = button->getName();
    m_onTap(name, getCallbackName(name));
}
