/*
 * Checks that two scene components turn the process-wide pause and quit events into Paused and
 * Quiting signals on a bus. SetUp records both signals; each test then adds components, hands over
 * the bus with Construct and raises the events by hand.
 */
#include <gtest/gtest.h>

#include "Common/Signals.h"
#include "Integration/ApplicationPauseReactor.h"
#include "Integration/ApplicationQuitReactor.h"
#include "core/Application.h"
#include "core/Scene.h"
#include "di/SignalBus.h"
#include "support/ProcessState.h"

namespace {

using Common::Signals;

class ApplicationReactorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The application events belong to the process, so listeners left by another test would be
        // called here too; hence the reset on both sides.
        TestSupport::ResetProcessState();
        bus.DeclareSignal<Signals::Paused>();
        bus.DeclareSignal<Signals::Quiting>();
        paused = bus.Subscribe<Signals::Paused>(
            [this](const Signals::Paused& s) { pauses.push_back(s.PauseStatus); });
        quits = bus.Subscribe<Signals::Quiting>([this] { ++quitings; });
    }
    void TearDown() override { TestSupport::ResetProcessState(); }

    Engine::SignalBus bus;
    Engine::Scene scene;
    Engine::Rx::Disposable paused, quits;
    std::vector<bool> pauses;
    int quitings = 0;
};

TEST_F(ApplicationReactorsTest, PauseAndResumeBecomePausedWithTheirStatus) {
    auto& reactor = scene.CreateGameObject("Reactors").AddComponent<Integration::ApplicationPauseReactor>();
    reactor.Construct(bus);
    Engine::Application::RaisePause(true);
    Engine::Application::RaisePause(false);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));

    scene.Destroy(&reactor.GetGameObject());
    // Destroy only queues the object; the component is gone once the queue is processed.
    scene.ProcessDestroyQueue();
    Engine::Application::RaisePause(true);
    EXPECT_EQ(pauses.size(), 2u) << "a destroyed reactor no longer listens";
}

TEST_F(ApplicationReactorsTest, QuittingIsReportedOncePerRunFromTheFirstReactorToWake) {
    auto& object = scene.CreateGameObject("Reactors");
    object.AddComponent<Integration::ApplicationQuitReactor>().Construct(bus);
    // This one is never given a bus, so the signal can only come from the first.
    scene.CreateGameObject("Another").AddComponent<Integration::ApplicationQuitReactor>();
    Engine::Application::RaiseQuitting();
    EXPECT_EQ(quitings, 1);
    Engine::Application::Quitting.Invoke();
    EXPECT_EQ(quitings, 1) << "Quit took itself off the quitting event";
}

}  // namespace
