#include "di/SceneContext.h"

#include "core/Prefab.h"
#include "core/Scene.h"
#include "di/Installer.h"
#include "di/SceneBinding.h"

namespace Engine {

SceneContext::SceneContext(Scene& scene) : _scene(&scene) {
    SceneBinding::Register(scene.Registry());
    // Added before the container's own handler: bindings exist before anything is injected.
    _created = scene.ObjectsCreated.Add([this](const CreatedObjects& created) { OnObjectsCreated(created); });
    _container.AttachTo(scene);
}

SceneContext::~SceneContext() {
    Dispose();
    _container.Detach();
    _created.Disconnect();
}

void SceneContext::AddInstaller(Installer& installer) {
    _installers.push_back(&installer);
}

void SceneContext::Load(const std::string& sceneAsset) {
    Run([&] { _scene->Load(sceneAsset); });
}

void SceneContext::Load(const Prefab& sceneData) {
    Run([&] { _scene->Load(sceneData); });
}

void SceneContext::Run(const std::function<void()>& load) {
    _installing = !_installed;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{_installing};
    load();
    if (!_installed) {  // a scene file without objects still installs
        for (Installer* installer : _installers) installer->InstallBindings(_container);
        _installed = true;
    }
    _container.Initialize();
    _scene->RunStartStep();
}

void SceneContext::OnObjectsCreated(const CreatedObjects& created) {
    if (!_installing || _installed || !created.sceneLoad) return;
    _installed = true;
    std::vector<Installer*> installers;
    std::vector<SceneBinding*> bindings;
    for (GameObject* object : created.objects) {
        for (MonoInstaller* installer : object->GetComponents<MonoInstaller>())
            installers.push_back(installer);
        for (SceneBinding* binding : object->GetComponents<SceneBinding>()) bindings.push_back(binding);
    }
    installers.insert(installers.end(), _installers.begin(), _installers.end());
    for (Installer* installer : installers) installer->InstallBindings(_container);
    for (SceneBinding* binding : bindings)
        for (Component* component : binding->Components()) _container.BindComponentByType(*component);
}

void SceneContext::Dispose() {
    _container.Dispose();
}

}  // namespace Engine
