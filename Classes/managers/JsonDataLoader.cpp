#include "managers/JsonDataLoader.h"

#include "engine/platform/FileUtils.h"

void JsonDataLoader::load(engine::Object* target, const std::string& type, const std::string& path, Callback callback) {
    // std::string keeps a zero after its last byte, so the text is always terminated even
    // when the file does not end in one.
    auto text = std::make_unique<std::string>();
    if (!engine::FileUtils::getInstance()->getFileData(path, *text)) text.reset();
    if (callback) callback(target, type, std::move(text));
}
