/*
 * Plays haptic patterns on a fake pad and checks which pulses it receives and when. Time moves
 * only through Advance, which steps the test's clock and Haptics::Update together, so the recorded
 * times can be compared with the pattern lengths. The device is shared by all of Haptics, so the
 * fixture installs the fake pad before each test and removes it afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/Log.h"
#include "haptics/Haptics.h"

using namespace Engine;

namespace {

struct Call {
    std::uint16_t low, high;
    std::uint32_t ms;
    // The test clock's reading, in seconds, when the pad was called.
    float at;
};

// Holds references to the fixture's list and clock, so it must be removed from Haptics before the
// fixture goes.
class FakePad final : public IRumbleDevice {
public:
    explicit FakePad(std::vector<Call>& calls, const float& clock) : _calls(calls), _clock(clock) {}
    bool Rumble(std::uint16_t low, std::uint16_t high, std::uint32_t ms) override {
        _calls.push_back({low, high, ms, _clock});
        return true;
    }

private:
    std::vector<Call>& _calls;
    const float& _clock;
};

class HapticsTest : public ::testing::Test {
protected:
    void SetUp() override { Haptics::SetDevice(std::make_unique<FakePad>(calls, clock)); }
    void TearDown() override {
        // Playback stops first, so that no pattern left running by one test carries on into the
        // next.
        Haptics::Stop();
        Haptics::SetDevice(nullptr);
    }
    void Advance(float seconds) {
        // Time moves in steps of 10 ms, and the added half rounds to the nearest count: 0.13 s
        // gives 13 steps. The clock moves before Update, so a pulse sent in a step carries the
        // time at its end.
        for (int i = 0; i < int(seconds * 100.f + 0.5f); ++i) {
            clock += 0.01f;
            Haptics::Update(0.01f);
        }
    }
    LogCapture quiet;
    std::vector<Call> calls;
    float clock = 0.f;
};

TEST_F(HapticsTest, EveryPresetIsLoggedByNameAndShakesThePad) {
    const std::pair<HapticPreset, const char*> presets[] = {
        {HapticPreset::Selection, "Haptic: Selection"},
        {HapticPreset::Success, "Haptic: Success"},
        {HapticPreset::Warning, "Haptic: Warning"},
        {HapticPreset::Failure, "Haptic: Failure"},
        {HapticPreset::LightImpact, "Haptic: LightImpact"},
        {HapticPreset::MediumImpact, "Haptic: MediumImpact"},
    };
    for (auto [preset, line] : presets) {
        SCOPED_TRACE(line);
        LogCapture log;
        calls.clear();
        Haptics::Play(preset);
        EXPECT_TRUE(log.Contains(line, LogLevel::Info));
        // The first pulse is sent by Play itself, before any Update.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].ms, Haptics::Pattern(preset)[0].milliseconds);
        Advance(1.f);
        // Every pulse of the pattern reaches the pad, pauses do not.
        std::size_t pulses = 0;
        for (const RumbleStep& s : Haptics::Pattern(preset)) pulses += (s.low || s.high) ? 1 : 0;
        EXPECT_EQ(calls.size(), pulses);
        EXPECT_FALSE(Haptics::IsPlaying());
    }
}

TEST_F(HapticsTest, PulsesFollowThePatternTimingAndALaterPlayReplacesIt) {
    Haptics::Play(HapticPreset::Success);  // 60 ms, 80 ms pause, 90 ms
    // The second pulse is due after 60 + 80 = 140 ms, so it must be absent at 130 ms and present
    // at 150 ms. The tolerance below is just over one step.
    Advance(0.13f);
    EXPECT_EQ(calls.size(), 1u);
    Advance(0.02f);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_NEAR(calls[1].at, 0.14f, 0.011f);

    calls.clear();
    Haptics::Play(HapticPreset::Failure);
    // Time passes between the two plays, and that is what makes the later one replace the earlier.
    // Without an Update in between they are queued, as the next test shows.
    Advance(0.05f);
    Haptics::Play(HapticPreset::LightImpact);
    Advance(1.f);
    ASSERT_EQ(calls.size(), 2u) << "the failure's later pulses are dropped";
    EXPECT_EQ(calls[1].ms, Haptics::Pattern(HapticPreset::LightImpact)[0].milliseconds);
}

// The deciding miss fires its warning and its failure in one frame: both are felt, in order.
TEST_F(HapticsTest, PatternsFiredTogetherPlayOneAfterTheOther) {
    Haptics::Play(HapticPreset::Warning);  // 90 ms, 100 ms pause, 90 ms
    Haptics::Play(HapticPreset::Failure);
    Advance(2.f);
    std::vector<std::uint32_t> lengths;
    for (const Call& c : calls) lengths.push_back(c.ms);
    // The first two lengths are the warning's pulses and the last three the failure's; pauses are
    // not sent to the pad.
    EXPECT_EQ(lengths, (std::vector<std::uint32_t>{90, 90, 80, 80, 160}));
    ASSERT_EQ(calls.size(), 5u);
    // The warning lasts 90 + 100 + 90 = 280 ms, which is when the third call is due.
    EXPECT_NEAR(calls[2].at, 0.28f, 0.011f) << "the failure starts when the warning ends";
    EXPECT_FALSE(Haptics::IsPlaying());
}

// Does not use the fixture, because that would install a pad.
TEST(HapticsWithoutPad, OnlyLogs) {
    Haptics::SetDevice(nullptr);
    LogCapture log;
    Haptics::Play(HapticPreset::Warning);
    Haptics::Update(1.f);
    EXPECT_TRUE(log.Contains("Haptic: Warning"));
    EXPECT_FALSE(Haptics::IsPlaying());
}

}  // namespace
