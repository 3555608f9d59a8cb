#include "host/EngineHost.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/ComponentRegistry.h"
#include "core/Event.h"
#include "core/Resources.h"
#include "di/Container.h"
#include "di/Installer.h"
#include "di/SceneContext.h"

using namespace Engine;

namespace {

bool g_generatorAlive = false;
bool g_generatorAliveAtDestroy = false;

// A service with an event, as the level generator is.
class Generator final {
public:
    Generator() { g_generatorAlive = true; }
    ~Generator() { g_generatorAlive = false; }
    Event<> Generated;
};

// A scene object given the service: it listens while it lives and is told of its end.
class Listener final : public Component {
public:
    void Construct(Generator& generator) { _generator = &generator; }

protected:
    void Awake() override {
        _generated = _generator->Generated.Add([] {});
    }
    void OnDestroy() override {
        g_generatorAliveAtDestroy = g_generatorAlive;
        _generated.Disconnect();
    }

private:
    Generator* _generator = nullptr;
    Connection _generated;
};

class HostInstaller final : public MonoInstaller {
public:
    void InstallBindings(Container& container) override {
        container.BindInterfacesAndSelfTo<Generator>().AsSingle();
    }
};

}  // namespace

// The scene's objects end before the services they were given: a quit must never reach a
// service through a scene object after the container let it go.
TEST(EngineHostTest, SceneObjectsEndBeforeTheServicesTheyWereGiven) {
    const auto root = std::filesystem::temp_directory_path() / ("engine-host-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "scenes");
    std::ofstream(root / "scenes" / "Main.json") << R"({"objects": [
      {"id": "context", "name": "Context", "components": [{"type": "HostInstaller"}]},
      {"id": "table", "name": "Table", "components": [{"type": "Listener"}]}]})";
    Resources::SetRoot(root.string());
    ComponentRegistry::Default().Register<HostInstaller>("HostInstaller");
    ComponentRegistry::Default().Register<Listener>("Listener");
    Injection::Register<Listener>();
    {
        HostSettings settings;
        settings.headless = true;
        EngineHost host(settings);
        host.LoadScene("scenes/Main.json");
        ASSERT_TRUE(g_generatorAlive);
    }
    EXPECT_TRUE(g_generatorAliveAtDestroy);
    EXPECT_FALSE(g_generatorAlive);
    std::filesystem::remove_all(root);
}
