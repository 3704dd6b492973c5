/*
 * Reads a whole file, parses it and passes on only a document whose top level is an array.
 */
#include "managers/JsonRowFile.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

std::unique_ptr<JsonDocument> JsonRowFile::parse(const std::string& path, std::string* text) {
    std::string content;
    if (!engine::FileUtils::getInstance()->getFileData(path, content) || content.empty()) {
        if (text) text->clear();
        return nullptr;
    }
    std::unique_ptr<JsonDocument> document = CJSONUtil::FromJSONString(content);
    // Set before the array check, so the caller also gets the text of a file that fails it.
    if (text) *text = std::move(content);
    if (!document || !document->IsArray()) {
        engine::log("JsonRowFile: %s is not a JSON array of rows", path.c_str());
        return nullptr;
    }
    return document;
}
