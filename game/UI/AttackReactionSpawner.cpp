/*
 * Shows a reaction picture for each hit or miss signal. Awake subscribes to both, and Spawn picks
 * a sprite, works out the start and end positions and hands them to the factory as one settings
 * value.
 */
#include "UI/AttackReactionSpawner.h"

#include <fmt/format.h>

#include "Gameplay/Signals.h"
#include "core/ComponentRegistry.h"
#include "core/FieldReader.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Transform.h"
#include "di/SignalBus.h"
#include "render/Sprite.h"

namespace UI {

void AttackReactionSpawner::Construct(AttackReaction::Factory& attackReactionFactory,
                                      Engine::SignalBus& signalBus) {
    // Awake dereferences the bus and Spawn the factory, so Construct has to run before the
    // component wakes.
    _attackReactionFactory = &attackReactionFactory;
    _signalBus = &signalBus;
}

void AttackReactionSpawner::Awake() {
    _signalBus->GetStream<Gameplay::Signals::Hit>()
        .Subscribe([this] { Spawn(_hitSprites, "_hitSprites"); })
        .AddTo(*this);
    _signalBus->GetStream<Gameplay::Signals::Miss>()
        .Subscribe([this] { Spawn(_missSprites, "_missSprites"); })
        .AddTo(*this);
}

// The list name serves only the error message, telling the scene's maker which field to fill.
void AttackReactionSpawner::Spawn(const std::vector<std::shared_ptr<Engine::Sprite>>& sprites,
                                  const char* listName) {
    if (sprites.empty()) {
        // A scene fault: the strike still counts, it just shows no picture.
        Engine::Log::Error(fmt::format("AttackReactionSpawner '{}': {} is empty, no reaction shown",
                                       GetGameObject().Name(), listName));
        return;
    }
    // Relies on the integer Range leaving out its upper bound: with three sprites the index has to
    // be 0, 1 or 2.
    const auto& sprite = sprites[std::size_t(Engine::Random::Range(0, int(sprites.size())))];
    const Engine::Vector3 start = _startTransform->LocalPosition();
    // With a start x of 20 and an offset of 100, the picture appears somewhere from -80 to 120.
    const float x = Engine::Random::Range(start.x - _sideOffset, start.x + _sideOffset);

    AttackReaction::Settings settings;
    settings.SetSprite(sprite);
    settings.SetParentTransform(&GetTransform());
    settings.SetStartPosition({x, start.y, 0.f});
    // The end marker's x is not used, so the picture moves straight up or down from its random x.
    settings.SetEndPosition(_endTransform->LocalPosition());
    _attackReactionFactory->Create(std::move(settings));
}

void AttackReactionSpawner::Register(Engine::ComponentRegistry& registry) {
    registry.Register<AttackReactionSpawner>("AttackReactionSpawner",
                                             [](AttackReactionSpawner& c, Engine::FieldReader& r) {
                                                 // The sprite lists are not required, because Spawn
                                                 // copes with an empty one; the two markers are,
                                                 // because it dereferences them untested.
                                                 r.Read("_hitSprites", c._hitSprites);
                                                 r.Read("_missSprites", c._missSprites);
                                                 r.Read("_sideOffset", c._sideOffset);
                                                 r.Require("_startTransform", c._startTransform);
                                                 r.Require("_endTransform", c._endTransform);
                                             });
}

}  // namespace UI
