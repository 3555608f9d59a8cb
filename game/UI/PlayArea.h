#pragma once

#include <string>
#include <vector>

#include "core/RectTransform.h"

namespace Engine {
class Prefab;
}

namespace UI {

// The part of the screen where the table can be seen and struck: the canvas at its 1080 x 1920
// reference, minus the heads-up display's band at the top (its readings and the settings button)
// and the banner's band at the bottom. Rectangles are in canvas units from the bottom left.
class PlayArea final {
public:
    static constexpr float ReferenceWidth = 1080.f;
    static constexpr float ReferenceHeight = 1920.f;

    struct Placed {
        std::string label;  // how errors name the object: 'Gear' (gear)
        Engine::Rect rect;
    };

    // The band the banner advertisement covers at the bottom of the reference canvas.
    static Engine::Rect BannerBand();
    // The area from the screens' data in that folder; throws AssetError when a file cannot be read.
    static Engine::Rect Compute(const std::string& screensFolder = "ui");
    // Where every object of a screen template that has one of the component types lies, laid out
    // by its anchors as the canvas would at its reference size (the template's root fills it).
    static std::vector<Placed> Layout(const Engine::Prefab& screen, const std::vector<std::string>& types);
};

}  // namespace UI
