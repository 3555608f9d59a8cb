#include "GameplayWorld.h"

#include <nlohmann/json.hpp>

#include "Gameplay/Interaction/Finger.h"
#include "Gameplay/Interaction/Hand.h"
#include "Gameplay/Interaction/Nail.h"
#include "Gameplay/Path.h"
#include "Gameplay/Waypoint.h"
#include "core/Prefab.h"

namespace {

using Strings = std::vector<std::string>;

struct Point {
    std::string name;
    float x, z;
    bool target = false;
    std::vector<std::string> links = {};
};

// A route template made in place: waypoints by name, in route order.
std::shared_ptr<Engine::Prefab> Route(const std::vector<Point>& points) {
    nlohmann::json objects = nlohmann::json::array();
    nlohmann::json refs = nlohmann::json::array();
    for (auto& p : points) refs.push_back({{"ref", p.name}, {"component", "Waypoint"}});
    objects.push_back(
        {{"id", "path"}, {"name", "Route"}, {"components", {{{"type", "Path"}, {"Waypoints", refs}}}}});
    for (auto& p : points) {
        nlohmann::json links = nlohmann::json::array();
        for (auto& l : p.links) links.push_back({{"ref", l}, {"component", "Waypoint"}});
        objects.push_back(
            {{"id", p.name},
             {"name", p.name},
             {"parent", "path"},
             {"transform", {{"position", {p.x, 0.f, p.z}}}},
             {"components", {{{"type", "Waypoint"}, {"Target", p.target}, {"Waypoints", links}}}}});
    }
    return Engine::Prefab::Parse({{"objects", objects}}, "tests/Route.json");
}

class WeaponTravelTest : public GameplayWorld {
protected:
    // A level on the kitchen table with no hand: every strike meets the table.
    void StartRoute(const std::vector<Point>& points, bool loop, bool alternative = false, int hits = 20) {
        auto level = Variant("levels/Level_01.json");
        level->Hand = nullptr;
        level->Path = Route(points);
        level->LoopPath = loop;
        level->AlternativeGameplay = alternative;
        level->HitCountGoal = hits;
        level->MissCountGoal = 3;
        level->WanderSpeed = 4.f;
        Start({level});
    }

    Strings RouteNames() const {
        Strings names;
        for (auto& w : reactor->Route()) names.push_back(w ? w->GetGameObject().Name() : "<dead>");
        return names;
    }
    // The waypoint names the pass under way goes through (points matched to waypoints by x and z).
    Strings PassNames() const {
        Strings names;
        for (auto& p : reactor->PassPoints()) {
            std::string name = "?";
            for (auto* w : scene().FindObjectsOfType<Gameplay::Waypoint>())
                if (std::abs(w->Position().x - p.x) < 1e-3f && std::abs(w->Position().z - p.z) < 1e-3f)
                    name = w->GetGameObject().Name();
            names.push_back(name);
        }
        return names;
    }
    void FinishPass() {
        const float d = reactor->WanderTween().Duration();
        Tick(d + 0.05f);
    }
};

const std::vector<Point> Square = {{"1", -3, -3}, {"2", -3, 3}, {"3", 3, 3}, {"4", 3, -3}};

TEST_F(WeaponTravelTest, ARouteThatIsNoLoopGoesBackAndForth) {
    StartRoute(Square, false);
    reactor->Play();
    EXPECT_EQ(PassNames(), (Strings{"1", "2", "3", "4"}));
    FinishPass();
    EXPECT_EQ(PassNames(), (Strings{"4", "3", "2", "1"}));
    FinishPass();
    EXPECT_EQ(PassNames(), (Strings{"1", "2", "3", "4"}));
}

TEST_F(WeaponTravelTest, ALoopGoesRoundInOneDirection) {
    StartRoute(Square, true);
    reactor->Play();
    EXPECT_EQ(PassNames(), (Strings{"1", "2", "3", "4"}));
    FinishPass();
    EXPECT_EQ(PassNames(), (Strings{"4", "1", "2", "3"}));
    const Engine::Vector3 end = reactor->PassPoints().back();
    FinishPass();
    EXPECT_EQ(PassNames(), (Strings{"3", "4", "1", "2"}));
    // Each pass starts where the last one ended.
    EXPECT_EQ(reactor->PassPoints().front(), end);
}

// 1-2-A-4-B-6 with A linked to 2; the table's own position (the origin, under the table top)
// picks the target: whichever of A and B lies nearer to it leaves.
std::vector<Point> Shortening(bool nearA) {
    return {{"1", -4, -4},
            {"2", -4, 2},
            {"A", nearA ? 0.5f : 4.f, nearA ? 0.5f : 4.f, true, {"2"}},
            {"4", 2, -4},
            {"B", nearA ? 4.f : 0.5f, nearA ? -1.f : -0.5f, true},
            {"6", 5, 2}};
}

TEST_F(WeaponTravelTest, ShorteningTheRouteAfterACountedHit) {
    struct Case {
        bool loop;
        bool nearA;
        Strings route;
        Strings pass;
        Strings nextPass;
    };
    const Case cases[] = {
        {true,
         true,
         {"4", "B", "6", "1"},
         {"Hit position Waypoint", "4", "B", "6", "1"},
         {"1", "4", "B", "6"}},
        {false, true, {"1", "4", "B", "6"}, {"Hit position Waypoint", "4", "B", "6"}, {"6", "B", "4", "1"}},
        {false,
         false,
         {"6", "4", "A", "2", "1"},
         {"Hit position Waypoint", "6", "4", "A", "2", "1"},
         {"1", "2", "A", "4", "6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.loop ? "loop, " : "back and forth, ") + (c.nearA ? "A" : "B"));
        StartRoute(Shortening(c.nearA), c.loop);
        reactor->Play();
        Tick(0.3f);
        StrikeAt(0.f, -1.5f);
        const Engine::Vector3 at = carrier->Position();
        EXPECT_EQ(RouteNames(), c.route);
        EXPECT_EQ(PassNames(), c.pass);
        // The new pass starts at the struck point, at the hover height, and waits for the return.
        EXPECT_NEAR(reactor->PassPoints().front().x, at.x, 1e-3f);
        EXPECT_FLOAT_EQ(reactor->PassPoints().front().y, reactor->HoverHeight());
        EXPECT_FALSE(reactor->WanderTween().IsPlaying());
        Tick(0.6f);
        EXPECT_TRUE(reactor->WanderTween().IsPlaying());
        FinishPass();
        EXPECT_EQ(PassNames(), c.nextPass);
        reactor->Dispose();
        generator->Dispose();
        reactor.reset();
        generator.reset();
        Tick(Frame);
    }
}

TEST_F(WeaponTravelTest, TiesGoToTheEarlierTargetAndNoTargetChangesNothing) {
    StartRoute({{"1", -4, -4}, {"X", 1, 1, true}, {"Y", -1, 1, true}, {"2", 4, 4}}, false);
    reactor->Play();
    Tick(0.2f);
    reactor->Attack();
    EXPECT_EQ(RouteNames(), (Strings{"1", "Y", "2"}));
    Tick(0.8f);
    reactor->Attack();
    EXPECT_EQ(RouteNames(), (Strings{"2", "1"}));
    Tick(0.8f);
    const Strings pass = PassNames();
    const float scale = reactor->WanderTween().TimeScale();
    reactor->Attack();
    EXPECT_EQ(RouteNames(), (Strings{"2", "1"}));
    EXPECT_EQ(PassNames(), pass);
    // The increment keeps adding up on the pass under way.
    EXPECT_GT(reactor->WanderTween().TimeScale(), scale);
}

TEST_F(WeaponTravelTest, ANailShortensTheRouteOnlyOnceItIsFullyIn) {
    Start("levels/Level_16.json");  // every blow counts, two blows per nail
    reactor->Play();
    const Strings before = RouteNames();
    auto nails = generator->Nails()->GetComponentsInChildren<Gameplay::Interaction::Nail>();
    const Engine::Vector3 nail = nails[1]->GetTransform().Position();
    StrikeAt(nail.x, nail.z);
    EXPECT_EQ(reactor->HitCount(), 1);
    EXPECT_EQ(RouteNames(), before);
    Tick(1.f);
    StrikeAt(nail.x, nail.z);
    EXPECT_EQ(reactor->HitCount(), 2);
    EXPECT_EQ(RouteNames().size(), before.size() - 1);
    // The target over that nail is the one that left.
    for (auto& w : reactor->Route())
        EXPECT_GT(glm::distance(w->Position(), nail), 0.5f) << w->GetGameObject().Name();
}

TEST_F(WeaponTravelTest, AlternativeRouteGrowsByOneWaypointPerCountedHit) {
    StartRoute({{"1", -4, -2}, {"2", -1, 2}, {"3", 2, -2}, {"4", 4, 3}}, false, true, 3);
    reactor->Play();
    EXPECT_EQ(PassNames(), (Strings{"1", "2"}));
    // At the first waypoint: nearer the point before the last, so it does not count.
    reactor->Attack();
    EXPECT_EQ(reactor->HitCount(), 0);
    Tick(0.6f);
    EXPECT_EQ(Count("Hit"), 0);
    FinishPass();
    EXPECT_NEAR(carrier->Position().x, -1.f, 1e-3f);  // rests at the second waypoint
    Tick(1.f);
    EXPECT_NEAR(carrier->Position().x, -1.f, 1e-3f);

    reactor->Attack();
    EXPECT_EQ(reactor->HitCount(), 1);
    Tick(0.5f);
    EXPECT_EQ(Count("Hit"), 1);
    // Travelling back through the reversed points, then the next step covers three waypoints.
    EXPECT_EQ(PassNames(), (Strings{"2", "1"}));
    FinishPass();
    EXPECT_EQ(PassNames(), (Strings{"1", "2", "3"}));
    FinishPass();
    EXPECT_NEAR(carrier->Position().x, 2.f, 1e-3f);
}

TEST_F(WeaponTravelTest, AStrikeOnTheWayBackIsTestedAgainstTheReversedPass) {
    StartRoute({{"1", -4, -2}, {"2", -1, 2}, {"3", 2, -2}, {"4", 4, 3}}, false, true, 4);
    reactor->Play();
    reactor->Attack();
    Tick(0.6f);
    FinishPass();
    reactor->Attack();  // at the second waypoint: counted, the weapon travels back
    Tick(0.4f);
    ASSERT_EQ(PassNames(), (Strings{"2", "1"}));
    // Near the route's first waypoint, now the last point of the pass: it counts, and a new travel
    // back starts from where the weapon is; the route grows once, when that travel ends.
    StrikeAt(-3.6f, -1.6f);
    EXPECT_EQ(reactor->HitCount(), 2);
    Tick(0.4f);
    EXPECT_EQ(reactor->PassPoints().size(), 2u);
    FinishPass();
    EXPECT_EQ(PassNames(), (Strings{"1", "2", "3"}));
    FinishPass();
    EXPECT_EQ(PassNames(), (Strings{"1", "2", "3"}));
}

TEST_F(WeaponTravelTest, DegenerateRoutesNeitherCrashNorSpin) {
    struct Case {
        const char* name;
        std::vector<Point> points;
        bool loop;
        bool alternative;
        bool travels;
    };
    const Case cases[] = {
        {"single waypoint", {{"1", 2, 2}}, false, false, true},
        {"single waypoint, loop", {{"1", 2, 2}}, true, false, false},
        {"zero length", {{"1", 2, 2}, {"2", 2, 2}}, false, false, false},
        {"shared link",
         {{"1", -4, -4}, {"L", -2, 0}, {"A", 1, 1, true, {"L"}}, {"B", 2, 2, true, {"L"}}, {"2", 4, 4}},
         false,
         false,
         true},
        {"growth past the end", {{"1", -4, -2}, {"2", -1, 2}}, false, true, true},
        {"no waypoints", {}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartRoute(c.points, c.loop, c.alternative, 5);
        reactor->Play();
        EXPECT_EQ(reactor->WanderTween().IsActive(), c.travels);
        for (int strike = 0; strike < 4; ++strike) {
            reactor->Attack();
            Tick(1.5f);
        }
        EXPECT_TRUE(std::isfinite(carrier->Position().x));
        reactor->Dispose();
        generator->Dispose();
        reactor.reset();
        generator.reset();
        Tick(Frame);
    }
}

TEST_F(WeaponTravelTest, AfterAContinueTheGrowingRouteGoesOnWhereItStood) {
    auto level = Variant("levels/Level_04.json");  // the male hand, the across route, growing
    level->MissCountGoal = 1;
    Start({level});
    const auto& route = generator->Path()->Waypoints;
    auto strikeOver = [&](int waypoint) {
        const Engine::Vector3 p = route[std::size_t(waypoint)]->Position();
        StrikeAt(p.x, p.z);
    };
    reactor->Play();
    strikeOver(0);
    Tick(0.6f);
    FinishPass();
    strikeOver(1);
    Tick(0.6f);
    FinishPass();
    ASSERT_EQ(reactor->PassPoints().size(), 3u);
    FinishPass();
    auto& finger = *generator->Hand()->Fingers()[2];
    const Engine::Vector3 onFinger = finger.GetTransform().TransformPoint({-0.8f, 0.f, 0.f});
    StrikeAt(onFinger.x, onFinger.z);
    Tick(0.6f);
    ASSERT_EQ(Count("Lost"), 1);

    reactor->SetupContinue();
    reactor->Play();
    strikeOver(0);  // rests at the start again: a strike there does not count and sets it going
    Tick(0.6f);
    FinishPass();
    strikeOver(2);
    EXPECT_EQ(reactor->HitCount(), 2);
    Tick(0.6f);
    FinishPass();
    EXPECT_EQ(reactor->PassPoints().size(), 4u);
}

}  // namespace
