#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

/// The first scene: shows the logo while the game prepares itself, in this order: the two
/// configuration files, the network manager (no connection), the text table, the setting
/// names, every configuration table, then the login screens' sprite sheets; then it hands the
/// stage to the root scene `Render`, the only scene change of the run.
class LogoScene : public engine::Layer {
public:
    static constexpr const char* LOGO_IMAGE = "ui/logo.png";
    static constexpr const char* TEXT_TABLE = "language/language.xml";
    static constexpr const char* LOGIN_SHEETS = "login";
    /// The pause before the work starts, so that the logo is drawn first.
    static constexpr float START_DELAY = 0.1f;

    /// A new scene holding a new logo layer as its only child; null when either fails.
    static engine::Scene* scene();
    /// The logo layer, autoreleased; null when initialisation fails.
    static LogoScene* create();
    ~LogoScene() override;
    bool init() override;

    /// Reads the configuration files, creates the network manager, then `initText`.
    void initConfig(float dt);
    /// Loads the text table and the setting names, then starts loading the tables.
    void initText(float dt);
    /// The tables are in: loads the login sprite sheets.
    void sysDataLoadEnd(engine::Object* object);
    /// The sheets are in: the root scene replaces this one.
    void loadLoginTextureOk(engine::Object* object);

private:
    LogoScene() = default;
};
