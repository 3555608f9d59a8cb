/*
 * Assembles the engine around one frame loop and takes it apart again. The constructor registers
 * component types, puts the systems on the loop, chooses a window or the null renderer and adds UI
 * and rendering last. LoadScene then fills the loop's scene and Run hands control to the loop.
 */
#include "host/EngineHost.h"

#include "audio/Audio.h"
#include "audio/AudioComponents.h"
#include "audio/AudioSystem.h"
#include "core/ComponentRegistry.h"
#include "core/EngineLoop.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "di/SceneBinding.h"
#include "di/SceneContext.h"
#include "gui/UIComponents.h"
#include "gui/UISystem.h"
#include "haptics/Haptics.h"
#include "haptics/HapticsSystem.h"
#include "physics/PhysicsComponents.h"
#include "physics/PhysicsSystem.h"
#include "render/GlesRenderer.h"
#include "render/NullRenderer.h"
#include "render/RenderSystem.h"
#include "render/RenderTypes.h"
#include "rx/LifetimeSystem.h"
#include "tasks/TaskSystem.h"
#include "tween/TweenSystem.h"

namespace Engine {

namespace {
void RegisterEngineTypes() {
    // The flag is shared by the whole process, so a second host does not register the types again.
    static bool done = false;
    if (done) return;
    done = true;
    RegisterRenderTypes();
    PhysicsComponents::Register();
    AudioComponents::Register();
    UIComponents::Register();
    SceneBinding::Register(ComponentRegistry::Default());
}
}  // namespace

EngineHost::EngineHost(const HostSettings& settings) {
    RegisterEngineTypes();
    _loop = std::make_unique<EngineLoop>();
    TaskSystem::Install(*_loop);
    TweenSystem::Install(*_loop);
    Rx::LifetimeSystem::Install(*_loop);
    _physicsSystem = std::make_unique<PhysicsSystem>(*_loop);
    _audioSystem = std::make_unique<AudioSystem>(*_loop);
    _hapticsSystem = std::make_unique<HapticsSystem>(*_loop);

    // Exactly one of _window and _nullRenderer gets set; GetRenderer relies on that.
    if (settings.headless) {
        _nullRenderer = std::make_unique<NullRenderer>();
    } else {
        _window = std::make_unique<Window>(settings.window);
        _loop->AddSystem(*_window, Window::Order);
        // The result is ignored: without controller support, haptics are still logged.
        Haptics::UseGamepad();
        if (settings.sound) Audio::OpenDevice();
    }
    _uiSystem = std::make_unique<UISystem>();
    _loop->AddSystem(*_uiSystem, UISystem::Order);
    // GetRenderer works only once the branch above has made a window or null renderer.
    _renderSystem = std::make_unique<RenderSystem>(GetRenderer());
    _loop->AddSystem(*_renderSystem, RenderSystem::Order);
}

EngineHost::~EngineHost() {
    // Reverse order of construction: the services' dispose pass while everything still exists,
    // then the scene objects, which were given those services, then the services themselves.
    if (_context) _context->Dispose();
    _loop->GetScene().Clear();
    _context.reset();
    // The constructor added these systems to the loop itself, so they are taken out here before
    // being freed; HapticsSystem removes itself in its destructor.
    _loop->RemoveSystem(*_renderSystem);
    _loop->RemoveSystem(*_uiSystem);
    if (_window) _loop->RemoveSystem(*_window);
    _renderSystem.reset();
    _uiSystem.reset();
    _hapticsSystem.reset();
    _audioSystem.reset();
    _physicsSystem.reset();
    Audio::UseSilent();
    // The loop goes after the systems, since ~HapticsSystem still calls it.
    _loop.reset();
    _window.reset();
    _nullRenderer.reset();
}

Renderer& EngineHost::GetRenderer() const {
    if (_window) return _window->GetRenderer();
    return *_nullRenderer;
}

SceneContext& EngineHost::LoadScene(const std::string& sceneAsset) {
    _context = std::make_unique<SceneContext>(_loop->GetScene());
    // The context is stored before loading, so Context() already returns it while the scene loads.
    _context->Load(sceneAsset);
    return *_context;
}

void EngineHost::Run() {
    _loop->Run();
}

}  // namespace Engine
