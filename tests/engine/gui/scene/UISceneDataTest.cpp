/*
 * Loads screens written as JSON through Prefab::Parse and Scene::Load and checks that the values
 * reach the components, that damaged values are refused with an error saying where they are, and
 * that text can fall back on a default sprite set. SetUp registers the types, writes a small
 * resource folder and points Resources at it; TearDown undoes the redirection and deletes the
 * folder. Screen builds the document that the first two tests share, and its argument overrides
 * fields of one image so that a single value can be damaged at a time.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/AssetError.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Prefab.h"
#include "core/RectTransform.h"
#include "core/Resources.h"
#include "core/Scene.h"
#include "gui/Button.h"
#include "gui/Canvas.h"
#include "gui/CanvasGroup.h"
#include "gui/Image.h"
#include "gui/Text.h"
#include "gui/TextSpriteAsset.h"
#include "gui/Toggle.h"
#include "gui/UIComponents.h"
#include "render/Image.h"
#include "render/RenderTypes.h"
#include "render/Sprite.h"
#include "render/Texture.h"

using namespace Engine;
using namespace Engine::UI;
using nlohmann::json;

// Screens are pure scene data: these files use the designers' field names of the headers.
class UISceneDataTest : public testing::Test {
protected:
    void SetUp() override {
        RegisterRenderTypes();
        UIComponents::Register();
        oldRoot = Resources::Root();
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        root = std::filesystem::temp_directory_path() / ("ui_scene_data_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "sprites");
        // The 40x20 size matters later: it is the expected sprite size, and its 2:1 proportions
        // are checked in the laid out text.
        Engine::Image picture(40, 20, Color(0.f, 1.f, 0.f, 1.f));
        ASSERT_TRUE(picture.SavePng((root / "sprites/panel.png").string()));
        // Asset paths inside the files are relative to the resource root, not to the file that
        // holds them.
        Write("sprites/panel.json",
              {{"texture", {{"asset", "sprites/panel.png"}}}, {"border", {8, 6, 8, 6}}});
        Write(
            "sprites/glyphs.json",
            {{"type", "TextSpriteAsset"},
             {"sprites", json::array({{{"name", "video"}, {"sprite", {{"asset", "sprites/panel.png"}}}}})}});
        Resources::SetRoot(root.string());
        // The cache is emptied after the root changes, so that an asset loaded earlier under the
        // same relative path is not handed out in place of these files.
        Resources::ClearCache();
    }
    // The old root is put back and the cache emptied before the folder is deleted, so tests that
    // run later do not meet assets of this one.
    void TearDown() override {
        Resources::SetRoot(oldRoot);
        Resources::ClearCache();
        std::filesystem::remove_all(root);
    }
    // The temporary stream closes at the end of the statement, so the file is complete when Write
    // returns. An existing file is replaced, but a missing folder is not created.
    void Write(const std::string& path, const json& data) { std::ofstream(root / path) << data.dump(); }

    // Objects refer to each other by "id", as in "parent" and "ref", while the tests find them by
    // "name": the object with id "button" is found as "Play" and "switch" as "Sounds".
    static json Screen(json buttonImageFields) {
        json image = {{"type", "Image"},
                      {"color", "#FF000080"},
                      {"sprite", {{"asset", "sprites/panel.json"}}},
                      {"imageType", "Sliced"}};
        // Keys given by the caller replace those above and new keys are added: {"imageType", 5}
        // replaces "Sliced", and "fillOrigin" comes on top. Only Play's image is touched, which is
        // why the errors are expected to name Play.
        image.update(buttonImageFields);
        return {
            {"objects",
             json::array({
                 {{"id", "canvas"},
                  {"name", "Canvas"},
                  {"rect", json::object()},
                  {"components",
                   json::array({{{"type", "Canvas"}, {"referenceResolution", {720, 1280}}, {"sortOrder", 3}},
                                {{"type", "CanvasGroup"}, {"alpha", 0}, {"blocksRaycasts", false}}})}},
                 {{"id", "button"},
                  {"name", "Play"},
                  {"parent", "canvas"},
                  {"rect", {{"sizeDelta", {300, 120}}}},
                  {"components", json::array({image,
                                              {{"type", "Button"},
                                               {"targetGraphic", {{"ref", "button"}, {"component", "Image"}}},
                                               {"colors", {{"pressedColor", "#808080FF"}}}}})}},
                 {{"id", "label"},
                  {"name", "Label"},
                  {"parent", "button"},
                  {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
                  {"components", json::array({{{"type", "Text"},
                                               {"text", "<sprite name=\"video\"> Get!"},
                                               {"alignment", "Center"},
                                               {"enableAutoSizing", true},
                                               {"fontSizeMax", 80},
                                               {"spriteAsset", {{"asset", "sprites/glyphs.json"}}},
                                               {"raycastTarget", false}}})}},
                 {{"id", "switch"},
                  {"name", "Sounds"},
                  {"parent", "canvas"},
                  {"rect", json::object()},
                  {"components",
                   json::array({{{"type", "Image"},
                                 {"imageType", "Filled"},
                                 {"fillMethod", "Radial360"},
                                 {"fillOrigin", 2},
                                 {"fillAmount", 0.25}},
                                {{"type", "Toggle"}, {"isOn", true}, {"graphic", {{"ref", "switch"}}}}})}},
             })}};
    }

    std::filesystem::path root;
    std::string oldRoot;
    Scene scene;
};

TEST_F(UISceneDataTest, DesignersFieldsReachTheComponents) {
    // An empty object leaves the image as written. A null json would not do, because update
    // accepts only objects.
    scene.Load(*Prefab::Parse(Screen(json::object()), "screens/Test.json"));

    auto* canvas = scene.FindObjectOfType<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->ReferenceResolution(), Vector2(720, 1280));
    EXPECT_EQ(canvas->SortOrder(), 3);
    auto* group = canvas->GetGameObject().GetComponent<CanvasGroup>();
    EXPECT_EQ(group->Alpha(), 0.f);
    EXPECT_FALSE(group->BlocksRaycasts());
    // The file does not mention this field, so it keeps its default while its neighbours change.
    EXPECT_TRUE(group->Interactable());

    GameObject* play = scene.Find("Play");
    auto* image = play->GetComponent<UI::Image>();
    EXPECT_EQ(image->Type(), ImageType::Sliced);
    // The last two hex digits of the colour are the alpha: 80 is 128 of 255, about 0.502.
    EXPECT_NEAR(image->GetColor().a, 128.f / 255.f, 1e-3f);
    ASSERT_NE(image->GetSprite(), nullptr);
    EXPECT_EQ(image->GetSprite()->Border(), Vector4(8, 6, 8, 6));
    EXPECT_EQ(image->GetSprite()->Size(), Vector2(40, 20));
    auto* button = play->GetComponent<Button>();
    // The reference gives an object id and a component type, and it has to resolve to the very
    // same image.
    EXPECT_EQ(button->TargetGraphic(), image);
    EXPECT_NEAR(button->Colors().pressedColor.r, 128.f / 255.f, 1e-3f);

    auto* label = scene.Find("Label")->GetComponent<Text>();
    EXPECT_EQ(label->GetText(), "<sprite name=\"video\"> Get!");
    // The single word "Center" in the file sets both directions: centred across and in the middle
    // vertically.
    EXPECT_EQ(label->GetHorizontalAlignment(), HorizontalAlignment::Center);
    EXPECT_EQ(label->GetVerticalAlignment(), VerticalAlignment::Middle);
    EXPECT_TRUE(label->EnableAutoSizing());
    EXPECT_EQ(label->FontSizeMax(), 80.f);
    EXPECT_FALSE(label->RaycastTarget());
    ASSERT_NE(label->SpriteAsset(), nullptr);
    EXPECT_EQ(label->SpriteAsset()->sprites.at(0).name, "video");
    EXPECT_EQ(label->ForceLayout().sprites.size(), 1u);  // the inline picture is laid out

    GameObject* sounds = scene.Find("Sounds");
    auto* fill = sounds->GetComponent<UI::Image>();
    EXPECT_EQ(fill->GetFillMethod(), FillMethod::Radial360);
    EXPECT_EQ(fill->FillOrigin(), 2);
    EXPECT_EQ(fill->FillAmount(), 0.25f);
    auto* toggle = sounds->GetComponent<Toggle>();
    EXPECT_TRUE(toggle->IsOn());
    // This reference names only an object, its own, and the image is found on it without a
    // component name.
    EXPECT_EQ(toggle->GetGraphic(), fill);
}

TEST_F(UISceneDataTest, DamagedFieldsAreErrorsNamingFileObjectAndField) {
    // The fields are laid over Play's image, and the text in mentions must appear in the error
    // message.
    struct Case {
        json fields;
        const char* mentions;
    };
    // One kind of damage per row: an unknown type name, an origin of 7, a number where a type name
    // belongs, a picture that does not exist, a plain string in place of an asset object, and a
    // colour with characters that are not hex digits.
    const Case cases[] = {
        {{{"imageType", "NineSlice"}}, "imageType"},
        {{{"fillOrigin", 7}}, "fillOrigin"},
        {{{"imageType", 5}}, "imageType"},
        {{{"sprite", {{"asset", "sprites/missing.png"}}}}, "sprites/missing.png"},
        {{{"sprite", "panel.png"}}, "sprite"},
        {{{"color", "#GG0000"}}, "color"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields.dump());
        LogCapture capture;
        // A new scene for each row makes the object count below belong to this load alone.
        Scene local;
        try {
            // Parsing and loading are both inside the try, so the error may come from either step.
            local.Load(*Prefab::Parse(Screen(c.fields), "screens/Broken.json"));
            // Reached only when neither step throws; without it, accepting the damaged value would
            // go unreported here.
            ADD_FAILURE() << "loaded a damaged screen";
        } catch (const AssetError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find("screens/Broken.json"), std::string::npos) << what;
            EXPECT_NE(what.find("Play"), std::string::npos) << what;
            EXPECT_NE(what.find(c.mentions), std::string::npos) << what;
        }
        EXPECT_EQ(local.ObjectCount(), 0u);  // nothing of a damaged file is left behind
    }

    // A text sprite set naming a picture that is not there.
    Write("sprites/broken_glyphs.json",
          {{"type", "TextSpriteAsset"},
           {"sprites", json::array({{{"name", "video"}, {"sprite", {{"asset", "none.png"}}}}})}});
    LogCapture capture;
    try {
        // The set is loaded directly, without a screen. The message has to name both the set and
        // the picture missing inside it, since the picture's name alone would not show which file
        // to mend.
        Resources::Load<TextSpriteAsset>("sprites/broken_glyphs.json");
        ADD_FAILURE() << "loaded a sprite set with a missing picture";
    } catch (const AssetError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("sprites/broken_glyphs.json"), std::string::npos) << what;
        EXPECT_NE(what.find("none.png"), std::string::npos) << what;
    }
}

TEST_F(UISceneDataTest, LabelsWithoutTheirOwnSpriteSetUseTheDefaultFile) {
    // SetUp creates only the sprites folder, so this one must exist before Write can put a file
    // into it.
    std::filesystem::create_directories(root / "ui");
    Write(
        "ui/TextSprites.json",
        {{"type", "TextSpriteAsset"},
         {"sprites",
          json::array({{{"name", "video"}, {"sprite", {{"asset", "sprites/panel.png"}}}, {"scale", 1.5}}})}});
    // The label has no canvas above it; ForceLayout is enough to lay it out without building a
    // draw list.
    GameObject& o = scene.CreateUIObject("Label");
    o.GetRectTransform()->SetSizeDelta({600, 200});
    auto& label = o.AddComponent<Text>();
    label.SetText("<sprite name=\"video\"> Get!");
    const TextLayout& layout = label.ForceLayout();
    // The first quad is used below, so an empty list must stop the test.
    ASSERT_EQ(layout.sprites.size(), 1u);
    // 1.5 times the font's band high, and as wide as the 40x20 picture's proportions make it.
    const SpriteQuad& q = layout.sprites[0];
    // 40 / 20 = 2. The scale enlarges both sides and cancels out of this ratio, so it is checked
    // separately below.
    EXPECT_NEAR((q.x1 - q.x0) / (q.y1 - q.y0), 2.f, 1e-3f);
    ASSERT_NE(Text::DefaultSpriteAsset(), nullptr);
    EXPECT_EQ(Text::DefaultSpriteAsset()->sprites[0].scale, 1.5f);
}
