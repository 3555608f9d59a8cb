/*
 * Runs FontLibrary and Font::Load on real font files and on assets written into a temporary root
 * directory, which the fixture creates before a test and deletes after it. The tests put small
 * JSON assets or damaged fonts under that root, load them through a library built on it, and
 * compare the file names of the resulting face chain. Failures show up in two ways: unreadable
 * assets and direct loads of bad fonts throw FontError, while a chain that loses one face still
 * loads and leaves an error in the log.
 */
#include "text/FontLibrary.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "core/Log.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

class FontLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's own name is part of the directory name, so tests of this fixture that run
        // side by side do not write into or delete each other's files.
        root = fs::temp_directory_path() /
               ("font-library-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root / "fonts");
    }
    void TearDown() override { fs::remove_all(root); }
    // The stream is a temporary, so the file is flushed and closed when the statement ends, before
    // a library reads it. Binary mode keeps the bytes exactly as given.
    void Write(const std::string& name, const std::string& content) {
        std::ofstream(root / name, std::ios::binary) << content;
    }
    // Lists the faces in fallback order. Only the file name is kept, so the comparison does not
    // depend on the directory in which a face was found.
    std::vector<std::string> Files(const FontAsset& asset) {
        std::vector<std::string> names;
        for (const auto& face : asset.Faces()) names.push_back(fs::path(face->Path()).filename().string());
        return names;
    }

    fs::path root;
};

}  // namespace

TEST_F(FontLibraryTest, AssetNamesPrimaryAndFallbacks) {
    FontLibrary library(root.string());
    // The copy gets a new name so that the primary face can be told apart from NotoSans-Bold.ttf,
    // which the "noto-bold" chain adds as well. copy_file throws if the Noto fonts are not
    // installed at this path.
    fs::copy_file("/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf", root / "fonts/Display.ttf");
    Write("fonts/Title.json", R"({"primary": "fonts/Display.ttf", "fallbacks": "noto-bold"})");
    Write("fonts/Plain.json", R"({})");
    Write("fonts/Short.json",
          R"({"primary": "NotoSans-Regular.ttf", "fallbacks": ["NotoSansThai-Regular.ttf"]})");

    const auto title = library.LoadFontAsset("fonts/Title.json");
    EXPECT_EQ(title->Name(), "Title");
    // The word "noto-bold" stands for a whole chain: one string in the JSON becomes five bold
    // files placed after the primary.
    EXPECT_EQ(Files(*title),
              (std::vector<std::string>{"Display.ttf", "NotoSans-Bold.ttf", "NotoSansArabic-Bold.ttf",
                                        "NotoSansHebrew-Bold.ttf", "NotoSansDevanagari-Bold.ttf",
                                        "NotoSansThai-Bold.ttf"}));
    // A second load of the same path returns the same object, not an equal copy.
    EXPECT_EQ(library.LoadFontAsset("fonts/Title.json"), title);
    // An empty JSON object is a valid asset and gets the regular Noto chain.
    EXPECT_EQ(Files(*library.LoadFontAsset("fonts/Plain.json")), FontLibrary::NotoChain(FontWeight::Regular));
    const auto shortChain = library.LoadFontAsset("fonts/Short.json");
    EXPECT_EQ(Files(*shortChain),
              (std::vector<std::string>{"NotoSans-Regular.ttf", "NotoSansThai-Regular.ttf"}));
    // FaceFor returns a position in the chain: the Thai letter is only in the second file, hence
    // 1, and the Arabic letter is in neither, hence -1.
    EXPECT_EQ(shortChain->FaceFor(U'ท'), 1);
    EXPECT_EQ(shortChain->FaceFor(U'ب'), -1);
    // Each file is loaded once, whichever asset asks.
    EXPECT_EQ(library.GetFont("NotoSans-Regular.ttf"), shortChain->Faces()[0]);
}

TEST_F(FontLibraryTest, DamagedAssetsNameTheFileAndField) {
    FontLibrary library(root.string());
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {"{\"primary\": ", "not valid JSON"},
        {"[1, 2]", "expected a JSON object"},
        {R"({"primary": 5})", "field 'primary'"},
        {R"({"primary": ""})", "field 'primary'"},
        {R"({"fallbacks": "serif"})", "field 'fallbacks'"},
        {R"({"fallbacks": ["NotoSans-Regular.ttf", 3]})", "field 'fallbacks[1]'"},
        {R"({"fallbacks": []})", "names no font file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        Write("fonts/Bad.json", c.json);
        // Every case reuses the path fonts/Bad.json, so each gets its own library and nothing kept
        // from an earlier case can decide the result.
        FontLibrary fresh(root.string());
        try {
            fresh.LoadFontAsset("fonts/Bad.json");
            ADD_FAILURE() << "no error";
        } catch (const FontError& e) {
            EXPECT_NE(std::string(e.what()).find("fonts/Bad.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(library.LoadFontAsset("fonts/Missing.json"), FontError);
}

TEST_F(FontLibraryTest, BrokenFontFilesAreLeftOutAndReported) {
    Write("fonts/Broken.ttf", std::string(2000, '\x42'));
    Write("fonts/Empty.ttf", "");
    Write("fonts/Legacy.json", R"({"primary": "fonts/Broken.ttf", "fallbacks": ["NotoSans-Regular.ttf"]})");
    FontLibrary library(root.string());

    EXPECT_THROW(Font::Load((root / "fonts/Broken.ttf").string()), FontError);
    EXPECT_THROW(Font::Load((root / "fonts/Empty.ttf").string()), FontError);
    EXPECT_THROW(Font::Load((root / "fonts/None.ttf").string()), FontError);

    // The capture starts before the load because the errors are logged while the chain is being
    // built.
    LogCapture log;
    const auto asset = library.LoadFontAsset("fonts/Legacy.json");
    EXPECT_EQ(Files(*asset), std::vector<std::string>{"NotoSans-Regular.ttf"});
    EXPECT_TRUE(log.Contains("Broken.ttf", LogLevel::Error));
    EXPECT_TRUE(log.Contains("Font asset 'Legacy': draws without 'fonts/Broken.ttf'", LogLevel::Error));

    // Emptying the capture lets the next check see only what the repeated request logs.
    log.Clear();
    EXPECT_EQ(library.GetFont("fonts/Broken.ttf"), nullptr);
    EXPECT_TRUE(log.Lines().empty());  // reported once, not on every use
    EXPECT_EQ(library.GetFont("Nowhere.ttf"), nullptr);
    EXPECT_TRUE(log.Contains("Font 'Nowhere.ttf' not found", LogLevel::Error));
}

TEST_F(FontLibraryTest, GameLegacyHindiFontShapesAsPlainLatinCodes) {
    // The consent window's Hindi is converted to Kruti Dev codes, which this font draws as Devanagari.
    FontLibrary library;
    const auto asset = library.CreateFont("Hindi", {"fonts/DevLegacy.ttf", "NotoSans-Regular.ttf"});
    // This has to stop the test on failure. If the legacy file were left out, NotoSans would move
    // up to index 0 and the next check would pass with the wrong font.
    ASSERT_EQ(asset->Faces().size(), 2u);
    EXPECT_EQ(asset->FaceFor(U'd'), 0);  // "d" is ka in the legacy layout
}
