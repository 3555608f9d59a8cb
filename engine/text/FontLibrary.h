#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "text/FontAsset.h"

namespace Engine {

enum class FontWeight { Regular, Bold };

// Loads each font file once and builds font assets on top of them.
//
// A font asset file (JSON, in assets/) names its faces:
//   { "primary": "fonts/KrutiDev010.ttf", "fallbacks": "noto" }
//   { "primary": "NotoSans-Bold.ttf", "fallbacks": ["NotoSansArabic-Bold.ttf", "NotoSansThai-Bold.ttf"] }
// "primary" is optional; "fallbacks" is a list of files or "noto" / "noto-bold" for the default
// Noto chain, and defaults to "noto". A file name is looked up as an absolute path, then under
// assets/, then in the system Noto folder.
class FontLibrary final {
public:
    explicit FontLibrary(std::string assetsDirectory = DefaultAssetsDirectory(),
                         std::string systemFontDirectory = "/usr/share/fonts/truetype/noto");
    // The game's one library; text components use it unless given another.
    static FontLibrary& Shared();
    static std::string DefaultAssetsDirectory();

    // Latin, Cyrillic and Greek first, then Arabic, Hebrew, Devanagari and Thai.
    static const std::vector<std::string>& NotoChain(FontWeight weight);

    // Null, with one error line naming the file, when the font is missing or damaged.
    std::shared_ptr<Font> GetFont(const std::string& file);
    // Where a font file name points to; empty when it exists nowhere.
    std::string ResolvePath(const std::string& file) const;

    std::shared_ptr<FontAsset> DefaultFont(FontWeight weight = FontWeight::Regular);
    // Faces that fail to load are left out (each logged once), the rest still draw.
    std::shared_ptr<FontAsset> CreateFont(std::string name, const std::vector<std::string>& files);
    // Reads a font asset file (relative to assets/ or absolute). Throws FontError naming the file
    // and field when the JSON is damaged or shaped wrong; cached by path.
    std::shared_ptr<FontAsset> LoadFontAsset(const std::string& path);

private:
    std::string _assetsDirectory;
    std::string _systemFontDirectory;
    std::unordered_map<std::string, std::shared_ptr<Font>> _fonts;  // null marks a file that failed
    std::unordered_map<std::string, std::shared_ptr<FontAsset>> _assets;
    std::shared_ptr<FontAsset> _defaults[2];
};

}  // namespace Engine
