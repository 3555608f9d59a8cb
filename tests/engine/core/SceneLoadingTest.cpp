/*
 * Loads JSON templates, scene files and data assets and checks the live objects that come out. The
 * fixture writes small files into a temporary asset root, registers reader callbacks for its test
 * components and level data, and gives each test its own scene to load or instantiate into. The
 * callbacks map JSON field names onto C++ members, and references between objects are filled in
 * for each copy before its components wake. Damaged files must raise an AssetError, log it and
 * leave the scene empty. The last test uses the field reader alone, on parsed JSON with no scene.
 */
#include "core/ComponentRegistry.h"
#include "core/Log.h"
#include "core/Prefab.h"
#include "core/RectTransform.h"
#include "core/Resources.h"
#include "core/Scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Engine;

namespace {
// The gap between 0 and 2 separates an enumerator's value from its position: a numeric 2 in a file
// must read as Angry, although Angry is the second entry.
enum class Mood { Calm = 0, Angry = 2 };

// The initialisers are the fallback values: a field absent from the file keeps what it has here,
// as Speed stays 1 when kLevel is read.
struct Level {
    int HitCountGoal = 5;
    float Speed = 1.f;
    Mood mood = Mood::Calm;
    Color tint;
    std::vector<std::string> tags;
};

class Finger : public Component {
public:
    int _index = -1;
    Transform* _pivot = nullptr;
};

// Covers the ways a field can point at something: raw pointers and a handle to objects of the same
// template, and shared pointers to loaded assets.
class Hand : public Component {
public:
    std::vector<Finger*> _fingers;
    GameObject* _self = nullptr;
    Handle<Finger> _favourite;
    std::shared_ptr<Level> _level;
    std::shared_ptr<Prefab> _effect;
    Mood _mood = Mood::Calm;
    int awakeCalls = 0;
    bool fingersSetWhenAwake = false;

protected:
    // Records whether the references were already filled in. _index starts at -1, so a value of 0
    // or more shows that the finger's own fields had been read too.
    void Awake() override {
        ++awakeCalls;
        fingersSetWhenAwake = !_fingers.empty() && _fingers[0]->_index >= 0;
    }
};

// Holds a reference into a nested template instance.
class Pointer : public Component {
public:
    Transform* _target = nullptr;
};
}  // namespace

class SceneLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep this directory apart from those of tests running
        // at the same time in other processes.
        root = std::filesystem::temp_directory_path() /
               ("core_assets_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root);
        Resources::SetRoot(root.string());
        // The error for an unknown name lists the names in this order: Calm, Angry.
        FieldReader::RegisterEnum<Mood>({{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});
        Resources::RegisterDataAsset<Level>("Level", [](Level& l, FieldReader& r) {
            r.Read("HitCountGoal", l.HitCountGoal);
            r.Read("Speed", l.Speed);
            r.Read("mood", l.mood);
            r.Read("tint", l.tint);
            r.Read("tags", l.tags);
        });
        registry.Register<Finger>("Finger", [](Finger& f, FieldReader& r) {
            r.Read("_index", f._index);
            r.Read("_pivot", f._pivot);
        });
        registry.Register<Hand>("Hand", [](Hand& h, FieldReader& r) {
            r.Read("_fingers", h._fingers);
            r.Read("_self", h._self);
            r.Read("_favourite", h._favourite);
            r.Read("_level", h._level);
            r.Read("_effect", h._effect);
            r.Read("_mood", h._mood);
        });
        registry.Register<Pointer>("Pointer",
                                   [](Pointer& p, FieldReader& r) { r.Read("_target", p._target); });
        scene.SetRegistry(registry);
    }
    // The objects go first. The asset root outlives the fixture, so it is put back before the
    // temporary directory is deleted.
    void TearDown() override {
        scene.Clear();
        Resources::SetRoot(GAME_ASSETS_DIR);
        std::filesystem::remove_all(root);
    }
    // An output stream does not create directories, so the parents are made first. The stream is a
    // temporary that closes at the end of the statement, so the text is written out before a load
    // reads it.
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }

    std::filesystem::path root;
    // Declared before the scene, so it is destroyed after the scene that was given it.
    ComponentRegistry registry;
    Scene scene;
};

// The hand refers to thumb and index before they appear in the file, so its references can be
// resolved only after those objects are built. A ref without a component name, as for index, finds
// the component from the type of the field. The index object is inactive and its finger disabled,
// yet both must still be read and linked.
const char* kHand = R"({"objects": [
  {"id": "hand", "name": "Hand", "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2},
   "components": [{"type": "Hand", "_fingers": [{"ref": "thumb", "component": "Finger"}, {"ref": "index"}],
                   "_self": {"ref": "hand"}, "_favourite": {"ref": "index"}, "_mood": "Angry",
                   "_level": {"asset": "levels/Level_05.json"}}]},
  {"id": "thumb", "name": "Thumb", "parent": "hand", "transform": {"position": [0, 0, 1]},
   "components": [{"type": "Finger", "_index": 0, "_pivot": {"ref": "thumb"}}]},
  {"id": "index", "name": "Index", "parent": "hand", "active": false,
   "components": [{"type": "Finger", "_index": 1, "enabled": false}]}
]})";

// The mood is a number here and a name in kHand; both must give Angry. The last hex pair of the
// tint is its alpha: 0x80 is 128, so 128 / 255, about 0.5.
const char* kLevel =
    R"({"type": "Level", "HitCountGoal": 7, "mood": 2, "tint": "#FF000080", "tags": ["a", "b"]})";

TEST_F(SceneLoadingTest, TemplateFieldsReferencesAndAssetsAreReadBeforeAwake) {
    Write("templates/Hand.json", kHand);
    Write("levels/Level_05.json", kLevel);
    std::vector<std::string> seen;
    Connection created = scene.ObjectsCreated.Add([&](const CreatedObjects& created) {
        // The container's injection point: everything is built and read, nothing woke yet.
        Hand* hand = created.roots[0]->GetComponent<Hand>();
        seen.push_back(std::to_string(created.objects.size()) +
                       (hand->awakeCalls == 0 ? " asleep" : " awake"));
    });
    // The handler above runs inside this call, after the build and before Awake, so on return seen
    // is filled and the hand is awake.
    GameObject& copy = scene.Instantiate(*Prefab::Load("templates/Hand.json"));
    EXPECT_EQ(seen, std::vector<std::string>{"3 asleep"});

    Hand& hand = *copy.GetComponent<Hand>();
    EXPECT_EQ(hand.awakeCalls, 1);
    EXPECT_TRUE(hand.fingersSetWhenAwake);
    // Stops the test on a wrong size, since the lines below index the vector.
    ASSERT_EQ(hand._fingers.size(), 2u);
    EXPECT_EQ(hand._fingers[0]->GetGameObject().Name(), "Thumb");
    EXPECT_EQ(hand._fingers[1]->_index, 1);
    EXPECT_FALSE(hand._fingers[1]->Enabled());
    EXPECT_FALSE(hand._fingers[1]->GetGameObject().ActiveSelf());
    EXPECT_EQ(hand._self, &copy);
    EXPECT_EQ(hand._favourite.Get(), hand._fingers[1]);
    EXPECT_EQ(hand._mood, Mood::Angry);
    EXPECT_EQ(hand._fingers[0]->_pivot, &hand._fingers[0]->GetTransform());

    ASSERT_TRUE(hand._level);
    EXPECT_EQ(hand._level->HitCountGoal, 7);
    EXPECT_EQ(hand._level->Speed, 1.f);  // missing: keeps its default
    EXPECT_EQ(hand._level->mood, Mood::Angry);
    EXPECT_NEAR(hand._level->tint.a, 128 / 255.f, 1e-6);
    EXPECT_EQ(Resources::NameOf(hand._level.get()), "Level_05");
    // The path without its extension must reach the same cache entry as the .json path in the
    // template. Comparing the shared pointers checks identity, not equal content.
    EXPECT_EQ(Resources::Load<Level>("levels/Level_05"), hand._level);  // by name, as one cached asset

    Transform& t = copy.GetTransform();
    EXPECT_EQ(t.LocalPosition(), Vector3(1, 2, 3));
    EXPECT_NEAR(t.LocalEulerAngles().y, 90, 1e-3);
    EXPECT_EQ(t.LocalScale(), Vector3(2, 2, 2));
    // The 90 degree turn about y takes (0, 0, 1) to (1, 0, 0), the scale makes it (2, 0, 0), and
    // adding the hand's position (1, 2, 3) gives (3, 2, 3).
    Vector3 thumb = hand._fingers[0]->GetTransform().Position();
    EXPECT_NEAR(thumb.x, 3, 1e-4);  // (0, 0, 1) turned to +x, scaled by 2
    EXPECT_NEAR(thumb.z, 3, 1e-4);
}

TEST_F(SceneLoadingTest, EachCopyReferencesItsOwnObjects) {
    Write("templates/Hand.json", kHand);
    Write("levels/Level_05.json", kLevel);
    auto prefab = Prefab::Load("templates/Hand.json");
    GameObject& parent = scene.CreateGameObject("parent");
    GameObject& a = scene.Instantiate(*prefab, &parent.GetTransform());
    // This overload replaces the root position stored in the template, (1, 2, 3), with the one
    // passed in.
    GameObject& b =
        scene.Instantiate(*prefab, Vector3(10, 0, 0), Math::Euler({0, 0, 0}), &parent.GetTransform());
    Hand& ha = *a.GetComponent<Hand>();
    Hand& hb = *b.GetComponent<Hand>();
    EXPECT_EQ(ha._self, &a);
    EXPECT_EQ(hb._self, &b);
    EXPECT_TRUE(hb._fingers[0]->GetTransform().IsChildOf(b.GetTransform()));
    EXPECT_FALSE(hb._fingers[0]->GetTransform().IsChildOf(a.GetTransform()));
    EXPECT_EQ(ha._level, hb._level);  // assets are shared, objects copied
    EXPECT_EQ(b.GetTransform().Position(), Vector3(10, 0, 0));
    EXPECT_EQ(b.GetTransform().Parent(), &parent.GetTransform());
    // The parent plus two copies of three objects; the inactive index objects count as well.
    EXPECT_EQ(scene.ObjectCount(), 7u);
}

TEST_F(SceneLoadingTest, SceneFileWithNestedTemplateAndUiObjects) {
    Write("templates/Knife.json", R"({"objects": [{"id": "knife", "name": "Knife",
        "children": [{"id": "tip", "name": "Tip", "transform": {"position": [0, -1, 0]}}]}]})");
    // The ref weapon/tip goes through the id of the template instance in this scene to an id
    // inside the template. The name and position given beside the prefab replace those of the
    // template's root, so the knife is found as Weapon.
    Write("scenes/Main.json", R"({"objects": [
      {"id": "weapon", "name": "Weapon", "prefab": "templates/Knife.json", "transform": {"position": [0, 5, 0]}},
      {"id": "aim", "name": "Aim", "components": [{"type": "Pointer", "_target": {"ref": "weapon/tip"}}]},
      {"id": "canvas", "name": "Canvas", "rect": {"sizeDelta": [1080, 1920], "pivot": [0, 0]}},
      {"id": "button", "name": "Play", "parent": "canvas",
       "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "anchoredPosition": [0, 200], "sizeDelta": [400, 120]}}
    ]})");
    scene.Load("scenes/Main.json");
    // Weapon, aim and canvas are roots; the button hangs under the canvas and the tip under the
    // weapon.
    EXPECT_EQ(scene.RootObjects().size(), 3u);
    GameObject* weapon = scene.Find("Weapon");
    ASSERT_NE(weapon, nullptr);
    Pointer* p = scene.FindObjectOfType<Pointer>();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->_target, nullptr);
    EXPECT_EQ(p->_target->GetGameObject().Name(), "Tip");
    // The weapon sits at y = 5 and the tip at -1 below it, so 5 - 1 = 4.
    EXPECT_NEAR(p->_target->Position().y, 4, 1e-5);
    RectTransform* button = scene.Find("Play")->GetRectTransform();
    ASSERT_NE(button, nullptr);
    // The anchor is at half the canvas width, 1080 / 2 = 540, and at its bottom edge. The anchored
    // position lifts the button's pivot to (540, 200). The pivot is absent from the file and must
    // default to the centre, so the corner is (540 - 400 / 2, 200 - 120 / 2) = (340, 140).
    Rect r = button->WorldRect();
    EXPECT_NEAR(r.x, 340, 1e-3);
    EXPECT_NEAR(r.y, 140, 1e-3);
}

// One damaged file and the fragments its error must contain. The pointers only borrow their text,
// so the strings behind them must outlive the case.
struct BrokenCase {
    const char* name;
    const char* file;
    const char* text;
    std::vector<const char*> mentions;  // in the message: file, object, field, problem
};

TEST_F(SceneLoadingTest, DamagedFilesNameFileObjectAndFieldAndLeaveNothingBehind) {
    // Thousands of levels, as children inside children and as a chain of parents.
    std::string nested;
    // Far past the limit of 256 levels: a reader that recursed with no limit could run out of
    // stack on this.
    for (int i = 0; i < 100000; ++i) nested += "[{\"children\": ";
    nested += "[]";
    for (int i = 0; i < 100000; ++i) nested += "}]";
    // Flat as JSON: the objects are siblings, and each one after o0 names the one before it as its
    // parent. The depth shows only when parents are followed, so the limit must hold there as well
    // as for nested children.
    std::string chain = "[{\"id\": \"o0\"}";
    for (int i = 1; i < 100000; ++i)
        chain += ", {\"id\": \"o" + std::to_string(i) + "\", \"parent\": \"o" + std::to_string(i - 1) + "\"}";
    chain += "]";
    // nested and chain must not change from here on, because the table keeps their c_str()
    // pointers. Messages name an object as 'Name' (id), or as 'Name' alone when the file gives it
    // no id.
    const BrokenCase cases[] = {
        {"children nested thousands deep",
         "t/l.json",
         nested.c_str(),
         {"t/l.json", "deeper than 256 levels"}},
        {"parents chained thousands deep",
         "t/m.json",
         chain.c_str(),
         {"t/m.json", "parent", "deeper than 256 levels"}},
        {"wrong type",
         "t/a.json",
         R"([{"id": "h", "name": "Hand", "components": [{"type": "Finger", "_index": "two"}]}])",
         {"t/a.json", "'Hand' (h)", "Finger._index", "expected a whole number"}},
        {"unknown type",
         "t/b.json",
         R"([{"name": "Hand", "components": [{"type": "Fingr"}]}])",
         {"t/b.json", "'Hand'", "components[0].type", "unknown component type 'Fingr'"}},
        {"dangling reference",
         "t/c.json",
         R"([{"id": "h", "name": "Hand", "components": [{"type": "Hand", "_fingers": [{"ref": "f"}, {"ref": "gone"}]}]},
              {"id": "f", "parent": "h", "components": [{"type": "Finger"}]}])",
         {"'Hand' (h)", "Hand._fingers[1]", "no object with id 'gone'"}},
        {"missing component",
         "t/d.json",
         R"([{"id": "h", "name": "Hand", "components": [{"type": "Hand", "_favourite": {"ref": "h", "component": "Finger"}}]}])",
         {"Hand._favourite", "has no component Finger"}},
        {"unknown enum name",
         "t/e.json",
         R"([{"name": "Hand", "components": [{"type": "Hand", "_mood": "Sad"}]}])",
         {"Hand._mood", "expected one of: Calm, Angry"}},
        {"missing asset",
         "t/f.json",
         R"([{"name": "Hand", "components": [{"type": "Hand", "_level": {"asset": "levels/none.json"}}]}])",
         {"Hand._level", "levels/none.json", "missing"}},
        {"bad transform",
         "t/g.json",
         R"([{"name": "Hand", "transform": {"position": [1, 2]}}])",
         {"'Hand'", "transform.position", "expected 3 numbers"}},
        {"duplicate id",
         "t/h.json",
         R"([{"id": "x", "name": "A"}, {"id": "x", "name": "B"}])",
         {"'B' (x)", "id", "used twice"}},
        {"parent loop",
         "t/i.json",
         R"([{"id": "a", "parent": "b"}, {"id": "b", "parent": "a"}])",
         {"parent", "loops"}},
        {"not json",
         "t/j.json",
         "[{\"name\": \"Hand\",\n  \"components\": [}]",
         {"t/j.json", "line 2, column"}},
        {"rect on a plain object",
         "t/k.json",
         R"([{"name": "Hand", "prefab": "t/plain.json", "rect": {}}])",
         {"'Hand'", "rect", "not a UI object"}},
    };
    // The last case instantiates this template. Its object has no rect, so a rect set on the
    // instance must be refused.
    Write("t/plain.json", R"([{"name": "Plain"}])");
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.file, c.text);
        // A new capture for each case, so an error logged by an earlier one cannot satisfy the
        // check.
        LogCapture log;
        try {
            scene.Load(c.file);
            ADD_FAILURE() << "no error";
        } catch (const AssetError& e) {
            for (const char* m : c.mentions)
                EXPECT_NE(std::string(e.what()).find(m), std::string::npos) << e.what();
            EXPECT_TRUE(log.Contains(e.what(), LogLevel::Error));
        }
        // A failed load must take away whatever it had built. The next case uses the same scene
        // and also expects a count of zero.
        EXPECT_EQ(scene.ObjectCount(), 0u);
    }
}

TEST_F(SceneLoadingTest, TemplateWithTwoRootsCannotBeInstantiated) {
    // A scene file may hold several roots, but Instantiate returns one object, so two top-level
    // entries must be refused.
    Write("t/two.json", R"([{"name": "A"}, {"name": "B"}])");
    LogCapture log;
    EXPECT_THROW(scene.Instantiate(*Prefab::Load("t/two.json")), AssetError);
    EXPECT_TRUE(log.Contains("exactly one root object", LogLevel::Error));
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(SceneLoadingTest, UnknownFieldsAreWarnedOnceAndDataAssetTypeIsChecked) {
    Write("t/typo.json", R"([{"name": "Hand", "components": [{"type": "Finger", "_indx": 3}]}])");
    LogCapture log;
    auto prefab = Prefab::Load("t/typo.json");
    scene.Instantiate(*prefab);
    // The second copy meets the same misspelt field and must not add another warning; otherwise
    // each spawned copy would repeat it.
    scene.Instantiate(*prefab);
    auto warnings = log.Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Finger._indx"), std::string::npos);

    // HitCountGoal itself is a valid Level field. The load fails on the type name, which differs
    // from the one Level was registered under.
    Write("levels/wrong.json", R"({"type": "Skin", "HitCountGoal": 1})");
    EXPECT_THROW(Resources::Load<Level>("levels/wrong.json"), AssetError);
    EXPECT_TRUE(log.Contains("expected \"Level\"", LogLevel::Error));
}

TEST(FieldReaderTest, ValueFormatsAndTheirErrors) {
    // Colours may be written as an object, an array or a hex string. Where alpha is absent, as in
    // the first and last case, it must become 1.
    struct Case {
        const char* json;
        Color expected;
    } colours[] = {
        {R"({"c": {"r": 1, "g": 0.5, "b": 0}})", {1, 0.5f, 0, 1}},
        {R"({"c": [0, 0, 1, 0.5]})", {0, 0, 1, 0.5f}},
        {R"({"c": "#00FF00"})", {0, 1, 0, 1}},
    };
    // This context belongs to no scene or template, so plain values can be read but the object
    // reference further down must fail.
    FieldContext context{"data.json", "'Thing'", nullptr, nullptr};
    for (auto& c : colours) {
        SCOPED_TRACE(c.json);
        auto j = nlohmann::json::parse(c.json);
        FieldReader r(j, context);
        Color got;
        EXPECT_TRUE(r.Read("c", got));
        EXPECT_EQ(got, c.expected);
    }
    auto j = nlohmann::json::parse(
        R"({"n": 2.0, "f": 3, "big": 300, "neg": -1, "ref": {"ref": "x"}, "c": "#GG0000"})");
    FieldReader r(j, context);
    int n = 0;
    float f = 0;
    // A number written as 2.0 still counts as whole and fits an int.
    EXPECT_TRUE(r.Read("n", n));
    EXPECT_EQ(n, 2);
    EXPECT_TRUE(r.Read("f", f));
    EXPECT_EQ(f, 3.f);
    // An absent field returns false and leaves the target alone, which is how the initialisers in
    // Level survive loading.
    int missing = 42;
    EXPECT_FALSE(r.Read("missing", missing));
    EXPECT_EQ(missing, 42);
    // Out-of-range numbers must throw instead of being converted: 300 is above the 255 that eight
    // bits hold, and -1 would wrap to a huge unsigned value.
    std::uint8_t small = 0;
    EXPECT_THROW(r.Read("big", small), AssetError);
    unsigned u = 0;
    EXPECT_THROW(r.Read("neg", u), AssetError);
    GameObject* object = nullptr;
    // Caught by hand because the parts of the error are checked, not just its type.
    try {
        r.Read("ref", object);
        ADD_FAILURE();
    } catch (const AssetError& e) {
        EXPECT_EQ(e.File(), "data.json");
        EXPECT_EQ(e.Field(), "ref");
        EXPECT_NE(e.Problem().find("only in a scene or a template"), std::string::npos);
    }
    Color bad;
    EXPECT_THROW(r.Read("c", bad), AssetError);
}
