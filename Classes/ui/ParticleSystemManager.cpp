/*
 * Drops a petal effect onto a layer, by default the current dialog hub, and leaves the emitter to
 * remove itself.
 */
#include "ui/ParticleSystemManager.h"

#include "engine/base/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "ui/MainDialog.h"

namespace {

/// Just above the top edge of the design screen, centred.
constexpr engine::Point kFlowerOrigin{320, 980};

}  // namespace

engine::ParticleSystem* ParticleSystemManager::showFullScreenFlower(int /*value*/) {
    MainDialog* hub = MainDialog::current();
    if (!hub) {
        engine::log("ParticleSystemManager: no dialog layer for the petals");
        return nullptr;
    }
    return showFullScreenFlowerOn(hub);
}

engine::ParticleSystem* ParticleSystemManager::showFullScreenFlowerOn(engine::Node* layer) {
    if (!layer) return nullptr;
    engine::ParticleSystem* petals = engine::ParticleSystem::create(FLOWER_FILE);
    if (!petals) return nullptr;
    // At y 980 the emitter sits 20 above the 960 high screen, so its origin is out of view.
    petals->setPosition(kFlowerOrigin);
    petals->setBlendAdditive(true);
    // A caller that keeps the returned pointer needs its own reference to use it after the effect
    // has finished.
    petals->setAutoRemoveOnFinish(true);
    layer->addChild(petals, kFlowerZ);
    return petals;
}
