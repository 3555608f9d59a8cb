/*
 * Checks AudioClip from two directions: sound files read through Resources, and WAV bytes built in
 * memory by WavBytes and given to FromWav. The loops name the current case with SCOPED_TRACE, so a
 * failure tells which file or row broke.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "WavBytes.h"
#include "audio/AudioClip.h"
#include "core/AssetError.h"
#include "core/Resources.h"

using namespace Engine;

namespace {

TEST(AudioClipTest, GameSoundsLoadAsShortMonoClips) {
    AudioClip::RegisterLoader();
    for (const char* name : {"knife_whoosh", "knife_wood", "hammer_wood", "knife_flesh", "hammer_flesh",
                             "food_splat", "glass_break", "nail_metal", "hurt_male", "hurt_female"}) {
        SCOPED_TRACE(name);
        auto clip = Resources::Load<AudioClip>(std::string("sounds/") + name + ".wav");
        ASSERT_TRUE(clip);
        // The clip is named after the file alone, with neither the folder nor the extension.
        EXPECT_EQ(clip->Name(), name);
        EXPECT_EQ(clip->Frequency(), 44100);
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_GE(clip->Length(), 0.1f);
        EXPECT_LE(clip->Length(), 0.8f);
        // Faded edges: no click at either end.
        EXPECT_LT(std::abs(clip->Samples().front()), 200);
        EXPECT_LT(std::abs(clip->Samples().back()), 200);
    }
}

TEST(AudioClipTest, DecodesEverySampleEncodingTo16Bit) {
    struct Case {
        const char* name;
        std::uint16_t format, bits;
        std::vector<unsigned char> data;
        // 8-bit samples are centred on 0x80, so 0xFF becomes 127 * 256 = 32512. The 24-bit value
        // is little-endian, and its lowest byte 0xAA is dropped. The float 0.5 times 32767 is
        // 16383.5, cut to 16383, and -1.5 is clamped to -1, which gives -32767.
        std::vector<std::int16_t> expected;
    } cases[] = {
        {"8-bit unsigned", 1, 8, {0x80, 0xFF, 0x00}, {0, 127 << 8, -32768}},
        {"16-bit", 1, 16, {0x34, 0x12, 0x00, 0x80}, {0x1234, -32768}},
        {"24-bit keeps the top bytes", 1, 24, {0xAA, 0x34, 0x12}, {0x1234}},
        {"32-bit float, clamped", 3, 32, {0, 0, 0, 0x3F, 0, 0, 0xC0, 0xBF}, {16383, -32767}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto clip = AudioClip::FromWav(WavBytes(c.format, 1, 8000, c.bits, c.data), "sounds/x.wav");
        EXPECT_EQ(clip->Samples(), c.expected);
        EXPECT_EQ(clip->Frequency(), 8000);
    }
    auto stereo = AudioClip::FromWav(WavBytes(1, 2, 22050, 16, {1, 0, 2, 0, 3, 0, 4, 0}), "s.wav");
    // Eight bytes hold four 16-bit samples, which make two stereo frames; the length is counted in
    // frames.
    EXPECT_EQ(stereo->FrameCount(), 2);
    EXPECT_FLOAT_EQ(stereo->Length(), 2.f / 22050.f);
}

TEST(AudioClipTest, DamagedFilesAreNamedErrors) {
    const std::vector<unsigned char> good = WavBytes(1, 1, 44100, 16, {0, 0, 1, 0});
    // The RIFF header and the format chunk take 12 + 24 = 36 bytes, so this cut ends just before
    // the data chunk. The cut at 24 keeps 4 of the 16 format bytes.
    std::vector<unsigned char> noData(good.begin(), good.begin() + 36);
    std::vector<unsigned char> brokenFormat(good.begin(), good.begin() + 24);
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        const char* problem;
    } cases[] = {
        {"empty", {}, "not a RIFF/WAVE"},
        {"some other file", {'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0}, "not a RIFF/WAVE"},
        {"cut inside the format", brokenFormat, "damaged format chunk"},
        {"no samples", noData, "no sample data"},
        {"compressed", WavBytes(2, 1, 44100, 4, {0, 0}), "unsupported encoding"},
        {"surround", WavBytes(1, 6, 44100, 16, {0, 0}), "6 channels"},
        {"no rate", WavBytes(1, 1, 0, 16, {0, 0}), "sample rate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            AudioClip::FromWav(c.bytes, "sounds/broken.wav");
            // Reached only if FromWav did not throw.
            ADD_FAILURE() << "accepted";
        } catch (const AssetError& e) {
            EXPECT_EQ(e.File(), "sounds/broken.wav");
            // The problem is looked up as a fragment, so the rest of the message may be worded
            // freely.
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
    }
}

}  // namespace
