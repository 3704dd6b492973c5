#include "data/RewardLines.h"

void readRewardLines(engine::Array* lines, const engine::Object* source) {
    if (!lines || lines == source) return;
    lines->clear();
    const auto* elements = engine::as<engine::Array>(source);
    if (!elements) return;
    for (engine::Object* element : *elements)
        if (engine::as<engine::Array>(element)) lines->add(element);
}
