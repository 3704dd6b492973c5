/*
 * Parses XML text with tinyxml2 and builds engine objects from it by recursion. parse() finds the
 * top element, convert() chooses an object by element name, and dictionaries and arrays call
 * convert() again for their contents with the depth raised by one. The entry points differ in
 * where the text comes from and in whether they accept only a dictionary. The XML tree lives just
 * as long as the parse() call.
 */
#include "engine/platform/PropertyList.h"

#include <tinyxml2.h>

#include <cstdlib>
#include <cstring>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

// Nesting beyond this is refused: a hostile file must not exhaust the stack.
constexpr int kMaxDepth = 64;

Object* convert(const tinyxml2::XMLElement* element, int depth);

Dictionary* convertDict(const tinyxml2::XMLElement* element, int depth) {
    Dictionary* dict = Dictionary::create();
    for (const tinyxml2::XMLElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        // Anything that is not a key where one is expected is skipped.
        if (std::strcmp(child->Name(), "key") != 0) continue;
        const char* key = child->GetText();
        const tinyxml2::XMLElement* valueElement = child->NextSiblingElement();
        // A last key with no element after it has no value and ends the dictionary.
        if (!valueElement) break;
        // A value that converts to null leaves its key out, yet the pair is still consumed.
        if (Object* value = convert(valueElement, depth + 1)) dict->set(std::string(key ? key : ""), value);
        // Steps onto the value so that the loop's own advance lands on the next key.
        child = valueElement;
    }
    return dict;
}

Object* convert(const tinyxml2::XMLElement* element, int depth) {
    // The top element has depth 0, so a value at depth 64 is still converted and one at 65 becomes
    // null.
    if (depth > kMaxDepth) {
        log("PropertyList: nesting too deep, value dropped");
        return nullptr;
    }
    const char* name = element->Name();
    // Null for an element without text, such as an empty string element, so the branches below
    // supply "" or zero.
    const char* text = element->GetText();
    if (!std::strcmp(name, "dict")) return convertDict(element, depth);
    if (!std::strcmp(name, "array")) {
        Array* array = Array::create();
        for (const tinyxml2::XMLElement* child = element->FirstChildElement(); child;
             child = child->NextSiblingElement())
            array->add(convert(child, depth + 1));
        return array;
    }
    if (!std::strcmp(name, "string") || !std::strcmp(name, "data") || !std::strcmp(name, "date"))
        return String::create(text ? text : "");
    // Conversion stops at the first character that does not fit: "12px" gives 12 and "abc" gives
    // 0.
    if (!std::strcmp(name, "integer")) return Integer::create(text ? std::atoi(text) : 0);
    if (!std::strcmp(name, "real")) return Float::create(text ? std::atof(text) : 0.0);
    if (!std::strcmp(name, "true")) return Bool::create(true);
    if (!std::strcmp(name, "false")) return Bool::create(false);
    return nullptr;
}

// The name in what serves only the log messages.
Object* parse(const std::string& xml, const char* what) {
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        log("PropertyList: cannot parse %s", what);
        return nullptr;
    }
    const tinyxml2::XMLElement* root = doc.RootElement();
    // The plist wrapper is optional; text starting directly with a dict element is read the same
    // way.
    if (root && !std::strcmp(root->Name(), "plist")) root = root->FirstChildElement();
    if (!root) {
        log("PropertyList: %s is empty", what);
        return nullptr;
    }
    return convert(root, 0);
}

}  // namespace

Dictionary* PropertyList::dictionaryFromFile(const std::string& assetName) {
    std::string xml;
    if (!FileUtils::getInstance()->getFileData(assetName, xml)) {
        log("PropertyList: cannot read %s", assetName.c_str());
        return nullptr;
    }
    Object* value = parse(xml, assetName.c_str());
    Dictionary* dict = as<Dictionary>(value);
    // Only a value of another kind is reported here; a null value adds no second message after one
    // from parse().
    if (value && !dict) log("PropertyList: %s is not a dictionary", assetName.c_str());
    return dict;
}

Dictionary* PropertyList::dictionaryFromString(const std::string& xml) { return as<Dictionary>(parse(xml, "text")); }

Object* PropertyList::valueFromString(const std::string& xml) { return parse(xml, "text"); }

}  // namespace engine
