/*
 * Times text layout on one long paragraph, and Arabic shaping on its own. The two layout
 * benchmarks share the same settings and call Generate once before timing, so first-use work on
 * the paragraph's glyphs stays out of the figures. They differ in the input: one repeats an
 * identical string, the other changes it on every pass. The shaping benchmark uses neither font
 * nor atlas.
 */
#include <string>

#include <benchmark/benchmark.h>

#include "text/ArabicShaper.h"
#include "text/FontLibrary.h"
#include "text/TextGenerator.h"

using namespace Engine;

namespace {

// About 300 characters, as long as the longest consent paragraph.
const std::string Paragraph =
    "By tapping Accept you confirm that you have read and agree to the Terms of Use and the Privacy Policy "
    "of Nerio Games, and that you consent to the processing of your data to personalise advertisements and "
    "measure how the game is played. You can read both documents again at any time from the settings.";

// The settings keep a plain pointer to the font, so the caller must hold the font for as long as
// it uses them.
TextGenerationSettings ParagraphSettings(const FontAsset& font) {
    TextGenerationSettings s;
    s.font = &font;
    s.fontSize = 40;
    s.width = 900;
    s.height = 700;
    s.horizontalAlignment = HorizontalAlignment::Center;
    s.verticalAlignment = VerticalAlignment::Middle;
    s.pixelsPerUnit = 1.25f;
    return s;
}

void BM_LayoutParagraphWarm(benchmark::State& state) {
    const auto font = FontLibrary::Shared().DefaultFont();
    GlyphAtlas atlas;
    TextGenerator generator(atlas);
    auto settings = ParagraphSettings(*font);
    // Argument 1 turns on fitting between the sizes 20 and 80 set below; 0 leaves it off.
    settings.autoSize = state.range(0) != 0;
    settings.fontSizeMin = 20;
    settings.fontSizeMax = 80;
    TextLayout layout;
    generator.Generate(Paragraph, settings, layout);
    for (auto _ : state) {
        generator.Generate(Paragraph, settings, layout);
        benchmark::DoNotOptimize(layout.glyphs.data());
    }
    state.counters["glyphs"] = static_cast<double>(layout.glyphs.size());
}
BENCHMARK(BM_LayoutParagraphWarm)->Arg(0)->Arg(1)->ArgNames({"autoSize"})->Unit(benchmark::kMicrosecond);

// A text that changes every frame: shaped anew each time, glyphs already in the atlas.
void BM_ShapeAndLayoutParagraph(benchmark::State& state) {
    const auto font = FontLibrary::Shared().DefaultFont();
    GlyphAtlas atlas;
    TextGenerator generator(atlas);
    const auto settings = ParagraphSettings(*font);
    TextLayout layout;
    generator.Generate(Paragraph, settings, layout);
    std::size_t n = 0;
    for (auto _ : state) {
        // The counter makes each string differ from the last: the paragraph ends in 0, then 1,
        // then 2. Building the string is part of the measured time.
        const std::string text = Paragraph + std::to_string(n++);
        generator.Generate(text, settings, layout);
        benchmark::DoNotOptimize(layout.glyphs.data());
    }
}
BENCHMARK(BM_ShapeAndLayoutParagraph)->Unit(benchmark::kMicrosecond);

void BM_ArabicShaper(benchmark::State& state) {
    // Mixes Arabic with Latin letters and a number, so the digit option below has something to act
    // on.
    const std::string text =
        "بالنقر على قبول، فإنك تؤكد أنك قرأت ووافقت على شروط الاستخدام وسياسة الخصوصية الخاصة بشركة Nerio "
        "Games 2024";
    for (auto _ : state)
        benchmark::DoNotOptimize(ArabicShaper::Shape(text, {.useDiacritics = false, .hinduDigits = true}));
}
BENCHMARK(BM_ArabicShaper)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
