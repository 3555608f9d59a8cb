#pragma once

#include <string>
#include <vector>

#include "core/Event.h"
#include "di/Container.h"

namespace Engine {

class Installer;
class Prefab;
class Scene;
struct CreatedObjects;

// The container of one scene and the order in which a scene comes to life:
//   1. the installers add their bindings (those placed in the scene file first, in file order,
//      then the ones added here), and SceneBinding components hand their components over;
//   2. every component of the scene receives its collaborators through Construct;
//   3. every component wakes (Awake), making its subscriptions;
//   4. the container's initialise pass runs the bound services in binding order;
//   5. the scene's components run their Start step.
// Objects instantiated later are injected before they wake. Teardown runs the dispose pass.
class SceneContext {
public:
    explicit SceneContext(Scene& scene);
    ~SceneContext();
    SceneContext(const SceneContext&) = delete;
    SceneContext& operator=(const SceneContext&) = delete;

    Container& GetContainer() { return _container; }
    Scene& GetScene() const { return *_scene; }

    // Runs after the installers placed in the scene file. The installer must outlive the load.
    void AddInstaller(Installer& installer);

    // Loads the scene file (relative to the asset root) through the five steps. A damaged file
    // throws AssetError, a wiring fault std::logic_error; either way nothing of the file is left.
    void Load(const std::string& sceneAsset);
    void Load(const Prefab& sceneData);

    // The dispose pass; the destructor runs it too.
    void Dispose();

private:
    void OnObjectsCreated(const CreatedObjects& created);
    void Run(const std::function<void()>& load);

    Scene* _scene;
    Container _container;
    std::vector<Installer*> _installers;
    Connection _created;
    bool _installing = false;
    bool _installed = false;
};

}  // namespace Engine
