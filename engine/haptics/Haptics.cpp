#include "haptics/Haptics.h"

#include <vector>

#include <fmt/format.h>

#include "core/Log.h"
#include "haptics/SdlRumbleDevice.h"

namespace Engine {
namespace {

// Short and light for taps, a rising double for success, two even knocks for a warning and a heavy
// triple for failure, after the feel of phone haptic presets.
constexpr RumbleStep SelectionSteps[] = {{0x0000, 0x4000, 20}};
constexpr RumbleStep LightImpactSteps[] = {{0x2000, 0x6000, 35}};
constexpr RumbleStep MediumImpactSteps[] = {{0x6000, 0x9000, 50}};
constexpr RumbleStep SuccessSteps[] = {{0x3000, 0x8000, 60}, {0, 0, 80}, {0x5000, 0xC000, 90}};
constexpr RumbleStep WarningSteps[] = {{0x8000, 0x6000, 90}, {0, 0, 100}, {0x8000, 0x6000, 90}};
constexpr RumbleStep FailureSteps[] = {
    {0xA000, 0x8000, 80}, {0, 0, 60}, {0xA000, 0x8000, 80}, {0, 0, 60}, {0xE000, 0xA000, 160}};

struct State {
    std::unique_ptr<IRumbleDevice> device;
    std::span<const RumbleStep> pattern;
    std::size_t step = 0;
    float elapsed = 0.f;  // seconds into the current step
    // Patterns fired in the same frame as the running one, played after it in order.
    std::vector<std::span<const RumbleStep>> queued;
    bool startedThisFrame = false;
};

State& S() {
    static auto* state = new State();  // outlives every caller, as the log does
    return *state;
}

void StartStep() {
    State& s = S();
    const RumbleStep& step = s.pattern[s.step];
    if (s.device && (step.low || step.high)) s.device->Rumble(step.low, step.high, step.milliseconds);
}

}  // namespace

std::span<const RumbleStep> Haptics::Pattern(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Selection:
            return SelectionSteps;
        case HapticPreset::Success:
            return SuccessSteps;
        case HapticPreset::Warning:
            return WarningSteps;
        case HapticPreset::Failure:
            return FailureSteps;
        case HapticPreset::LightImpact:
            return LightImpactSteps;
        case HapticPreset::MediumImpact:
            return MediumImpactSteps;
    }
    return {};
}

void Haptics::Play(HapticPreset preset) {
    Log::Info(fmt::format("Haptic: {}", ToString(preset)));
    State& s = S();
    const std::span<const RumbleStep> pattern = Pattern(preset);
    if (pattern.empty()) return;
    // Fired together (a deciding miss's warning, then its failure) they are felt one after the
    // other; a later one replaces what is still running.
    if (!s.pattern.empty() && s.startedThisFrame) {
        s.queued.push_back(pattern);
        return;
    }
    s.queued.clear();
    s.pattern = pattern;
    s.step = 0;
    s.elapsed = 0.f;
    s.startedThisFrame = true;
    StartStep();
}

void Haptics::Update(float unscaledDeltaTime) {
    State& s = S();
    s.startedThisFrame = false;
    if (s.pattern.empty()) return;
    s.elapsed += unscaledDeltaTime;
    while (!s.pattern.empty() && s.elapsed * 1000.f >= float(s.pattern[s.step].milliseconds)) {
        s.elapsed -= float(s.pattern[s.step].milliseconds) / 1000.f;
        if (++s.step >= s.pattern.size()) {
            s.step = 0;
            s.pattern = {};
            if (s.queued.empty()) break;
            s.pattern = s.queued.front();
            s.queued.erase(s.queued.begin());
        }
        StartStep();
    }
}

void Haptics::Stop() {
    State& s = S();
    s.pattern = {};
    s.queued.clear();
    s.step = 0;
    s.startedThisFrame = false;
}

bool Haptics::IsPlaying() {
    return !S().pattern.empty();
}

void Haptics::SetDevice(std::unique_ptr<IRumbleDevice> device) {
    S().device = std::move(device);
}

IRumbleDevice* Haptics::Device() {
    return S().device.get();
}

bool Haptics::UseGamepad() {
    auto device = std::make_unique<SdlRumbleDevice>();
    if (!device->Start()) return false;
    SetDevice(std::move(device));
    return true;
}

}  // namespace Engine
