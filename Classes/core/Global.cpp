#include "core/Global.h"

#include <tinyxml2.h>

#include <cctype>
#include <climits>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "net/CNetWorkManager.h"

namespace {

constexpr const char* kVersionFile = "config/version.xml";
constexpr const char* kConfigFile = "config/config.xml";

CNetWorkManager* s_network = nullptr;
std::string s_configFile = kConfigFile;

/// Parses an asset into `doc`; false (silently for a missing file) when there is nothing to read.
bool loadXml(const char* name, tinyxml2::XMLDocument& doc) {
    std::string data;
    if (!engine::FileUtils::getInstance()->getFileData(name, data)) return false;
    if (doc.Parse(data.data(), data.size()) != tinyxml2::XML_SUCCESS) {
        engine::log("Global: %s is not valid XML (%s)", name, doc.ErrorStr());
        return false;
    }
    return doc.RootElement() != nullptr;
}

/// The text of `element`, or null when there is no element or it holds no text.
const char* textOf(const tinyxml2::XMLElement* element) { return element ? element->GetText() : nullptr; }

/// atoi's reading (leading blanks, a sign, the digits up to the first non-digit; 0 when there
/// are none) without its undefined behaviour on overflow: out-of-range values saturate.
int leadingInt(const char* text) {
    while (std::isspace(static_cast<unsigned char>(*text))) ++text;
    bool negative = false;
    if (*text == '+' || *text == '-') negative = *text++ == '-';
    long long value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) {
        value = value * 10 + (*text - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) break;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

void Global::initconfig() {
    loadVersion();
    loadConfig();
}

void Global::loadVersion() {
    tinyxml2::XMLDocument doc;
    if (!loadXml(kVersionFile, doc)) return;
    if (const char* text = textOf(doc.RootElement()->FirstChildElement())) g_version = text;
}

void Global::loadConfig() {
    tinyxml2::XMLDocument doc;
    if (!loadXml(s_configFile.c_str(), doc)) return;
    const tinyxml2::XMLElement* channel = doc.RootElement()->FirstChildElement();
    const tinyxml2::XMLElement* port = channel ? channel->NextSiblingElement() : nullptr;
    const tinyxml2::XMLElement* host = port ? port->NextSiblingElement() : nullptr;
    if (const char* text = textOf(channel)) PLATFORM_ID = text;
    if (const char* text = textOf(port)) PLATFORM_SERVER_PORT = leadingInt(text);
    if (const char* text = textOf(host)) PLATFORM_SERVER_HOST = text;
}

void Global::setConfigFile(const std::string& path) { s_configFile = path.empty() ? kConfigFile : path; }

std::string Global::createCacheName(const std::string& account) { return PLATFORM_ID + "." + account; }

void Global::initNetwork() {
    destroyNetwork();
    s_network = new CNetWorkManager();
    s_network->init();
}

void Global::destroyNetwork() {
    CNetWorkManager* manager = s_network;
    s_network = nullptr;
    if (!manager) return;
    manager->destroy();
    manager->release();
}

CNetWorkManager* Global::getNetworkManager() { return s_network; }
