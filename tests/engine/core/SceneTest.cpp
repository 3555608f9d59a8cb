/*
 * Pins down when a scene calls component methods and when its objects really go away. Probe
 * components append each call to one shared list, and the tests compare that list with the exact
 * order they expect. Outside a batch, a component on an active object wakes as soon as it is
 * added; inside one, waking waits for EndBatch and the creation hook. Start waits for the next
 * update or an explicit start step, and destruction waits for ProcessDestroyQueue.
 */
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {
// Shared by the probes so that the order of calls between different components can be checked. The
// fixture empties it before each test.
std::vector<std::string> g_calls;

// The tag tells several probes apart in the list. Construct is not a lifecycle method: the scene
// does not call it, and a test's creation hook does so in the place of injection.
class Probe : public Component {
public:
    explicit Probe(std::string tag = "p") : _tag(std::move(tag)) {}
    void Construct() { g_calls.push_back(_tag + ".Construct"); }

protected:
    void Awake() override { g_calls.push_back(_tag + ".Awake"); }
    void OnEnable() override { g_calls.push_back(_tag + ".OnEnable"); }
    void Start() override { g_calls.push_back(_tag + ".Start"); }
    void Update() override { g_calls.push_back(_tag + ".Update"); }
    void OnDisable() override { g_calls.push_back(_tag + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(_tag + ".OnDestroy"); }

private:
    std::string _tag;
};

class Quiet : public Component {};

class Thrower : public Component {
protected:
    void Update() override { throw std::runtime_error("boom"); }
};
}  // namespace

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    Scene scene;
};

TEST_F(SceneTest, LifecycleRunsAwakeEnableStartUpdateThenDisableDestroy) {
    GameObject& go = scene.CreateGameObject("go");
    go.AddComponent<Probe>();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    // Start runs in the first update, just before Update, and is not repeated in the second.
    scene.Update();
    scene.Update();
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.Update"}));
    g_calls.clear();
    scene.Destroy(&go);
    EXPECT_TRUE(g_calls.empty());  // deferred to the end of the frame
    scene.ProcessDestroyQueue();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.OnDisable", "p.OnDestroy"}));
}

TEST_F(SceneTest, BatchWakesAfterTheCreationHookSoInjectionComesBeforeAwake) {
    Engine::Connection injecting = scene.ObjectsCreated.Add([](const CreatedObjects& created) {
        // The child hangs under the root, so the batch has one root but two objects.
        ASSERT_EQ(created.roots.size(), 1u);
        for (GameObject* o : created.objects)
            for (Probe* p : o->GetComponents<Probe>()) p->Construct();
    });
    scene.BeginBatch();
    GameObject& root = scene.CreateGameObject("root");
    root.AddComponent<Probe>("a");
    scene.CreateGameObject("child", &root.GetTransform()).AddComponent<Probe>("b");
    EXPECT_TRUE(g_calls.empty());
    // Fires the hook for the whole batch first, then wakes object by object: a gets both Awake and
    // OnEnable before b gets Awake.
    scene.EndBatch();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Construct", "b.Construct", "a.Awake", "a.OnEnable",
                                                 "b.Awake", "b.OnEnable"}));
    g_calls.clear();
    // Start has now run for both probes, so the update below must not run it again.
    scene.RunStartStep();  // the composition root's step after the container's initialise pass
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Start", "b.Start"}));
    g_calls.clear();
    scene.Update();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Update", "b.Update"}));
}

TEST_F(SceneTest, InactiveObjectsWakeOnFirstActivationAndFlagsFollowTheHierarchy) {
    GameObject& parent = scene.CreateGameObject("parent");
    // Switched off before the child exists, so the probe is added to an object that is inactive
    // through its parent and must not wake.
    parent.SetActive(false);
    GameObject& child = scene.CreateGameObject("child", &parent.GetTransform());
    child.AddComponent<Probe>();
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(g_calls.empty());
    scene.Update();
    EXPECT_TRUE(g_calls.empty());

    parent.SetActive(true);
    EXPECT_TRUE(child.ActiveInHierarchy());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    g_calls.clear();
    // Awake belongs to the first activation only; later switches give just OnDisable and OnEnable.
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.OnDisable", "p.OnEnable"}));

    // Moving under an inactive parent deactivates in the hierarchy too.
    g_calls.clear();
    GameObject& off = scene.CreateGameObject("off");
    off.SetActive(false);
    child.GetTransform().SetParent(&off.GetTransform());
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.OnDisable"}));
}

TEST_F(SceneTest, DisabledComponentWakesButStartsOnlyWhenEnabled) {
    GameObject& go = scene.CreateGameObject("go");
    // The object is off while the probe is added and disabled. On an active object AddComponent
    // would have called OnEnable at once.
    go.SetActive(false);
    auto& p = go.AddComponent<Probe>();
    p.SetEnabled(false);
    go.SetActive(true);
    scene.Update();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake"}));
    p.SetEnabled(true);
    scene.Update();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update"}));
}

// Once the queue has been processed, the references root, child and probe dangle; after that point
// the test may look at them only through the handles.
TEST_F(SceneTest, DestroyIsDeferredTakesTheSubtreeAndHandlesReadNone) {
    GameObject& root = scene.CreateGameObject("root");
    GameObject& child = scene.CreateGameObject("child", &root.GetTransform());
    auto& probe = child.AddComponent<Probe>("c");
    Handle<GameObject> rootHandle(&root);
    Handle<GameObject> childHandle(&child);
    Handle<Probe> probeHandle(&probe);

    Destroy(&root);
    Destroy(&root);   // twice is safe
    Destroy(&child);  // and a child that goes with its parent anyway
    // Queued objects stay whole until the queue is processed, children and handles included.
    EXPECT_TRUE(rootHandle);
    EXPECT_EQ(root.GetTransform().ChildCount(), 1);
    scene.ProcessDestroyQueue();
    EXPECT_FALSE(rootHandle);
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(probeHandle);
    EXPECT_EQ(scene.ObjectCount(), 0u);
    // The child was queued by itself and also goes with its root, yet OnDestroy must run once.
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "c.OnDestroy"), 1);
    Destroy(rootHandle);  // a dead handle destroys nothing
    // The cast gives the null pointer a type, so that the compiler can choose an overload of
    // Destroy.
    Destroy(static_cast<Object*>(nullptr));
    scene.ProcessDestroyQueue();
}

TEST_F(SceneTest, DestroyingAComponentRemovesItAtTheEndOfTheFrameOnly) {
    GameObject& go = scene.CreateGameObject("go");
    auto& p = go.AddComponent<Probe>();
    go.AddComponent<Quiet>();
    Destroy(&p);
    EXPECT_EQ(go.GetComponent<Probe>(), &p);
    scene.ProcessDestroyQueue();
    EXPECT_EQ(go.GetComponent<Probe>(), nullptr);
    EXPECT_NE(go.GetComponent<Quiet>(), nullptr);
    EXPECT_EQ(go.ComponentCount(), 2);  // the transform and Quiet

    LogCapture log;
    // An object cannot lose its transform by itself, so this request must end in a logged error.
    Destroy(&go.GetTransform());
    scene.ProcessDestroyQueue();
    EXPECT_TRUE(log.Contains("Cannot destroy the transform", LogLevel::Error));
}

TEST_F(SceneTest, ObjectsMadeDuringOnDestroyUnderTheDyingObjectGoToo) {
    GameObject& root = scene.CreateGameObject("root");
    // Creates a child and a component while its own object is being destroyed. One pass over the
    // queue must remove these as well, or late would be left behind in the scene.
    struct Spawner : Component {
        void OnDestroy() override {
            GetScene().CreateGameObject("late", &GetTransform());
            GetGameObject().AddComponent<Quiet>();
        }
    };
    root.AddComponent<Spawner>();
    Destroy(&root);
    scene.ProcessDestroyQueue();
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(SceneTest, ComponentLookupOnObjectAndInChildren) {
    GameObject& root = scene.CreateGameObject("root");
    GameObject& a = scene.CreateGameObject("a", &root.GetTransform());
    GameObject& b = scene.CreateGameObject("b", &root.GetTransform());
    auto& pa = a.AddComponent<Probe>();
    auto& pb = b.AddComponent<Probe>();
    EXPECT_EQ(root.GetComponent<Probe>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), &pa);
    // Lookups skip inactive objects unless true is passed, so the first match moves from a to b
    // and back to a with the flag.
    a.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), &pb);
    EXPECT_EQ(root.GetComponentInChildren<Probe>(true), &pa);
    EXPECT_EQ(root.GetComponentsInChildren<Probe>(true).size(), 2u);
    // The search upwards starts at the component's own object, and finds it there even though that
    // object is inactive now.
    EXPECT_EQ(pa.GetComponentInParent<Probe>(), &pa);
    EXPECT_EQ(scene.FindObjectsOfType<Probe>().size(), 1u);
    EXPECT_EQ(scene.FindObjectsOfType<Probe>(true).size(), 2u);
    EXPECT_EQ(root.GetComponent<Transform>(), &root.GetTransform());
}

TEST_F(SceneTest, FailingUpdateIsLoggedAndTheFrameGoesOn) {
    LogCapture log;
    // Created before the good object, so its exception comes first in the update and must not keep
    // the probe from being updated in the same frame.
    scene.CreateGameObject("bad").AddComponent<Thrower>();
    scene.CreateGameObject("good").AddComponent<Probe>();
    scene.Update();
    EXPECT_TRUE(log.Contains("Thrower.Update on 'bad' failed: boom", LogLevel::Error));
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "p.Update"), g_calls.end());
}
