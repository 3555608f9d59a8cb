/*
 * Times UnicodeToKruti::Convert on two kinds of ever longer text and has the library fit a growth
 * curve to the times.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "UserConsent/UnicodeToKruti.h"

// Long consent texts: the conversion grows with the text, not with its square.
static void BM_KrutiQuotes(benchmark::State& state) {
    const std::string text(std::size_t(state.range(0)), '"');
    for (auto _ : state) benchmark::DoNotOptimize(UnicodeToKruti::Convert(text));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_KrutiQuotes)->RangeMultiplier(4)->Range(2000, 32000)->Complexity();

static void BM_KrutiRephs(benchmark::State& state) {
    std::string text;
    // Each repeat is 13 bytes in UTF-8 (four 3-byte code points and a space), so N here counts
    // words: 2000 means 26000 bytes.
    for (int i = 0; i < state.range(0); ++i) text += "धर्म ";
    for (auto _ : state) benchmark::DoNotOptimize(UnicodeToKruti::Convert(text));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_KrutiRephs)->RangeMultiplier(4)->Range(2000, 32000)->Complexity();

BENCHMARK_MAIN();
