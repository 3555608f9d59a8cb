/*
 * Connects the toolkit's components to the scene loader by registering, for each one, a function
 * that copies designers' fields into its setters. Field types, enum names and asset loaders are
 * registered once per process, while the components go into whichever registry is passed. Most
 * readers offer the component's current value as the fallback, so an absent field leaves it as it
 * was. ReadAsset and ReadEnum add the checks for asset references and enum ranges, and report bad
 * input through the reader's Fail.
 */
#include "gui/UIComponents.h"

#include <string>

#include "core/ComponentRegistry.h"
#include "core/FieldReader.h"
#include "core/Resources.h"
#include "gui/Button.h"
#include "gui/Canvas.h"
#include "gui/CanvasGroup.h"
#include "gui/EventSystem.h"
#include "gui/Graphic.h"
#include "gui/Image.h"
#include "gui/Selectable.h"
#include "gui/Text.h"
#include "gui/TextSpriteAsset.h"
#include "gui/Toggle.h"
#include "render/Sprite.h"
#include "text/Font.h"
#include "text/FontAsset.h"
#include "text/FontLibrary.h"

namespace Engine {

using namespace UI;

namespace {

// How designers name a text's alignment: the nine anchors of its rectangle.
enum class TextAnchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// Fonts and sprites have no default state, so their fields are read by hand rather than through the
// reader's generic assets (which also accept inline objects and so need a default to fill).
template <class T>
bool ReadAsset(FieldReader& r, const char* field, std::shared_ptr<T>& out) {
    // The result tells an absent field from an explicit null: absent returns false and leaves out
    // alone, while null returns true with out emptied, so a caller can clear a sprite or font that
    // was set before.
    const nlohmann::json* value = r.Raw(field);
    if (!value) return false;
    if (value->is_null()) {
        out.reset();
        return true;
    }
    // The code below counts on Fail not returning, since it reads the path without checking again.
    if (!value->is_object() || !value->contains("asset") || !(*value)["asset"].is_string())
        r.Fail(field, "expected {\"asset\": \"path\"}, got " + FieldReader::Describe(*value));
    const std::string path = (*value)["asset"].get<std::string>();
    try {
        // Only AssetError is caught here and reported against the field, so a loader has to throw
        // that type for its message to name the field.
        out = Resources::Load<T>(path);
    } catch (const AssetError& e) {
        r.Fail(field, "cannot load '" + path + "': " + e.what());
    }
    return true;
}

// Enums may also be written as numbers, which the reader takes as they come; a number past the last
// value would leave a component in a state no code handles.
template <class E>
E ReadEnum(FieldReader& r, const char* field, E current, E last) {
    // The range check assumes enumerators that run from 0 to last without gaps. When an enum gets
    // a new last value, the callers' last argument and the name table in RegisterFieldTypes must
    // follow. An absent field returns current unchecked.
    E value = current;
    if (r.Read(field, value) && (int(value) < 0 || int(value) > int(last)))
        r.Fail(field, "expected 0 to " + std::to_string(int(last)) + " or a name, got " +
                          std::to_string(int(value)));
    return value;
}

void RegisterFieldTypes() {
    // One flag for the whole process: registering components into a second registry does not
    // repeat the field types and loaders.
    static bool done = false;
    if (done) return;
    done = true;
    FieldReader::RegisterEnum<CanvasScaleMode>(
        {{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
         {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}});
    FieldReader::RegisterEnum<ImageType>(
        {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}});
    FieldReader::RegisterEnum<FillMethod>({{"Horizontal", FillMethod::Horizontal},
                                           {"Vertical", FillMethod::Vertical},
                                           {"Radial360", FillMethod::Radial360}});
    FieldReader::RegisterEnum<SelectionTransition>(
        {{"None", SelectionTransition::None}, {"ColorTint", SelectionTransition::ColorTint}});
    FieldReader::RegisterEnum<TextAnchor>({{"TopLeft", TextAnchor::TopLeft},
                                           {"Top", TextAnchor::Top},
                                           {"TopRight", TextAnchor::TopRight},
                                           {"Left", TextAnchor::Left},
                                           {"Center", TextAnchor::Center},
                                           {"Right", TextAnchor::Right},
                                           {"BottomLeft", TextAnchor::BottomLeft},
                                           {"Bottom", TextAnchor::Bottom},
                                           {"BottomRight", TextAnchor::BottomRight}});
    FieldReader::RegisterStruct<ColorBlock>([](ColorBlock& c, FieldReader& r) {
        r.Read("normalColor", c.normalColor);
        r.Read("pressedColor", c.pressedColor);
        r.Read("disabledColor", c.disabledColor);
        r.Read("colorMultiplier", c.colorMultiplier);
    });
    // The sprite goes through ReadAsset, so an entry's "sprite" must be an asset reference or
    // null; an absent one leaves the pointer empty, which the layout and drawing code allow for.
    FieldReader::RegisterStruct<TextSpriteAsset::Entry>([](TextSpriteAsset::Entry& e, FieldReader& r) {
        r.Read("name", e.name);
        ReadAsset(r, "sprite", e.sprite);
        r.Read("scale", e.scale);
    });
    Resources::RegisterDataAsset<TextSpriteAsset>(
        "TextSpriteAsset", [](TextSpriteAsset& a, FieldReader& r) { r.Read("sprites", a.sprites); });
    // A font loader registered earlier is kept rather than replaced.
    if (!Resources::HasLoader<FontAsset>()) {
        Resources::RegisterLoader<FontAsset>([](const std::string& path) {
            try {
                return FontLibrary::Shared().LoadFontAsset(Resources::FullPath(path));
            } catch (const FontError& e) {
                // Rethrown as AssetError because that is what ReadAsset catches; a FontError would
                // pass it by and lose the field's name.
                throw AssetError(path, "", "", e.what());
            }
        });
    }
}

// Reads the fields that Button and Toggle share; it is registered below as the reader of their
// base.
void ReadSelectable(Selectable& s, FieldReader& r) {
    bool interactable = s.Interactable();
    if (r.Read("interactable", interactable)) s.SetInteractable(interactable);
    s.SetTransition(ReadEnum(r, "transition", s.Transition(), SelectionTransition::ColorTint));
    Graphic* target = nullptr;
    if (r.Read("targetGraphic", target)) s.SetTargetGraphic(target);
    // Works on a copy and hands the whole block to the setter at once, so the component does not
    // see colours that are half read.
    ColorBlock colors = s.Colors();
    if (r.Read("colors", colors)) s.SetColors(colors);
}

}  // namespace

void UIComponents::Register() {
    Register(ComponentRegistry::Default());
}

void UIComponents::Register(ComponentRegistry& registry) {
    RegisterFieldTypes();
    registry.Register<Canvas>("Canvas", [](Canvas& c, FieldReader& r) {
        c.SetScaleMode(ReadEnum(r, "scaleMode", c.ScaleMode(), CanvasScaleMode::ScaleWithScreenSize));
        c.SetReferenceResolution(r.Get("referenceResolution", c.ReferenceResolution()));
        c.SetMatchWidthOrHeight(r.Get("matchWidthOrHeight", c.MatchWidthOrHeight()));
        c.SetConstantScaleFactor(r.Get("scaleFactor", c.ConstantScaleFactor()));
        c.SetSortOrder(r.Get("sortOrder", c.SortOrder()));
    });
    registry.Register<CanvasGroup>("CanvasGroup", [](CanvasGroup& g, FieldReader& r) {
        g.SetAlpha(r.Get("alpha", g.Alpha()));
        g.SetInteractable(r.Get("interactable", g.Interactable()));
        g.SetBlocksRaycasts(r.Get("blocksRaycasts", g.BlocksRaycasts()));
        g.SetIgnoreParentGroups(r.Get("ignoreParentGroups", g.IgnoreParentGroups()));
    });
    // Image and Text name Graphic as their base below, so colour and raycastTarget are read here
    // and not repeated in their own readers.
    registry.RegisterBase<Graphic>([](Graphic& g, FieldReader& r) {
        g.SetColor(r.Get("color", g.GetColor()));
        g.SetRaycastTarget(r.Get("raycastTarget", g.RaycastTarget()));
    });
    registry.RegisterDerived<UI::Image, Graphic>("Image", [](UI::Image& i, FieldReader& r) {
        std::shared_ptr<Sprite> sprite;
        // An explicit null takes the sprite away; an absent field keeps it.
        if (ReadAsset(r, "sprite", sprite)) i.SetSprite(sprite);
        i.SetType(ReadEnum(r, "imageType", i.Type(), ImageType::Filled));
        i.SetPreserveAspect(r.Get("preserveAspect", i.PreserveAspect()));
        i.SetFillCenter(r.Get("fillCenter", i.FillCenter()));
        i.SetPixelsPerUnitMultiplier(r.Get("pixelsPerUnitMultiplier", i.PixelsPerUnitMultiplier()));
        i.SetFillMethod(ReadEnum(r, "fillMethod", i.GetFillMethod(), FillMethod::Radial360));
        int origin = i.FillOrigin();
        if (r.Read("fillOrigin", origin)) {
            // The origin is a plain int, so ReadEnum cannot bound it and the range is checked
            // here, before the setter sees the value.
            if (origin < 0 || origin > 3)
                r.Fail("fillOrigin", "expected 0 to 3, got " + std::to_string(origin));
            i.SetFillOrigin(origin);
        }
        i.SetFillAmount(r.Get("fillAmount", i.FillAmount()));
        i.SetFillClockwise(r.Get("fillClockwise", i.FillClockwise()));
    });
    registry.RegisterDerived<Text, Graphic>("Text", [](Text& t, FieldReader& r) {
        std::string text;
        if (r.Read("text", text)) t.SetText(text);
        std::shared_ptr<FontAsset> font;
        if (ReadAsset(r, "font", font)) t.SetFont(font);
        t.SetFontSize(r.Get("fontSize", t.FontSize()));
        t.SetEnableAutoSizing(r.Get("enableAutoSizing", t.EnableAutoSizing()));
        t.SetFontSizeMin(r.Get("fontSizeMin", t.FontSizeMin()));
        t.SetFontSizeMax(r.Get("fontSizeMax", t.FontSizeMax()));
        // Asked first because the fallback below is TopLeft, not the current alignment: without
        // this test an absent field would reset the label's alignment.
        if (r.Has("alignment")) {
            // The anchors are listed row by row, three to a row, so the remainder is the column
            // and the quotient the row. "Right" is 5, which gives column 2 and row 1. This needs
            // TextAnchor to keep its order, and both alignment enums to count from left to right
            // and from top to bottom.
            const int i = int(ReadEnum(r, "alignment", TextAnchor::TopLeft, TextAnchor::BottomRight));
            t.SetAlignment(HorizontalAlignment(i % 3), VerticalAlignment(i / 3));
        }
        t.SetEnableWordWrapping(r.Get("enableWordWrapping", t.EnableWordWrapping()));
        t.SetLineSpacing(r.Get("lineSpacing", t.LineSpacing()));
        std::shared_ptr<TextSpriteAsset> sprites;
        // A sprite set can be default-constructed, so unlike the font it goes through the reader's
        // generic assets.
        if (r.Read("spriteAsset", sprites)) t.SetSpriteAsset(sprites);
    });
    registry.RegisterBase<Selectable>(ReadSelectable);
    registry.RegisterDerived<Button, Selectable>("Button");
    registry.RegisterDerived<Toggle, Selectable>("Toggle", [](Toggle& t, FieldReader& r) {
        Graphic* graphic = nullptr;
        if (r.Read("graphic", graphic)) t.SetGraphic(graphic);
        // Set without notifying, so loading a scene does not fire onValueChanged. It runs even
        // when "isOn" is absent, which also brings the mark in line with the state.
        t.SetIsOnWithoutNotify(r.Get("isOn", t.IsOn()));
    });
    registry.Register<EventSystem>("EventSystem");
}

}  // namespace Engine
