/*
 * Finds, loads and caches font files and the font assets built from them. An asset request becomes
 * an ordered list of file names; CreateFont passes each through GetFont, which resolves the path
 * and loads the face, and gathers those that work. Problems with a single face are logged and the
 * asset goes on without it, whereas a bad asset description throws FontError.
 */
#include "text/FontLibrary.h"

#include <filesystem>
#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/Log.h"

namespace Engine {
namespace fs = std::filesystem;

FontLibrary::FontLibrary(std::string assetsDirectory, std::string systemFontDirectory)
    : _assetsDirectory(std::move(assetsDirectory)), _systemFontDirectory(std::move(systemFontDirectory)) {}

FontLibrary& FontLibrary::Shared() {
    static FontLibrary library;
    return library;
}

std::string FontLibrary::DefaultAssetsDirectory() {
#ifdef GAME_ASSETS_DIR
    return GAME_ASSETS_DIR;
#else
    return "assets";
#endif
}

// Order decides which face wins, since FaceFor takes the first one holding the character; Noto
// Sans therefore comes before the script-specific faces.
const std::vector<std::string>& FontLibrary::NotoChain(FontWeight weight) {
    static const std::vector<std::string> regular = {
        "NotoSans-Regular.ttf",           "NotoSansArabic-Regular.ttf", "NotoSansHebrew-Regular.ttf",
        "NotoSansDevanagari-Regular.ttf", "NotoSansThai-Regular.ttf",
    };
    static const std::vector<std::string> bold = {
        "NotoSans-Bold.ttf",           "NotoSansArabic-Bold.ttf", "NotoSansHebrew-Bold.ttf",
        "NotoSansDevanagari-Bold.ttf", "NotoSansThai-Bold.ttf",
    };
    return weight == FontWeight::Bold ? bold : regular;
}

// Returns an empty string when nothing matches. An absolute path is tried as it is, and a relative
// one first under the assets directory, so a bundled font hides a system font of the same name.
std::string FontLibrary::ResolvePath(const std::string& file) const {
    // The error_code overloads make an unreadable path count as absent instead of throwing.
    std::error_code ec;
    const fs::path path(file);
    if (path.is_absolute()) return fs::is_regular_file(path, ec) ? file : std::string();
    for (const std::string& root : {_assetsDirectory, _systemFontDirectory}) {
        if (root.empty()) continue;
        const fs::path candidate = fs::path(root) / path;
        if (fs::is_regular_file(candidate, ec)) return candidate.string();
    }
    return {};
}

// The cache key is the name as given, not the resolved path, so two spellings of one file load two
// fonts.
std::shared_ptr<Font> FontLibrary::GetFont(const std::string& file) {
    if (auto it = _fonts.find(file); it != _fonts.end()) return it->second;
    std::shared_ptr<Font> font;
    const std::string path = ResolvePath(file);
    if (path.empty()) {
        Log::Error(fmt::format("Font '{}' not found (looked in '{}' and '{}')", file, _assetsDirectory,
                               _systemFontDirectory));
    } else {
        try {
            font = Font::Load(path);
        } catch (const FontError& e) {
            Log::Error(e.what());
        }
    }
    // Failures are cached too, as null: a missing file is searched for and reported by this method
    // once, and later calls return null straight away.
    _fonts.emplace(file, font);
    return font;
}

// Always returns an asset, even one with no faces, so callers must be ready for Primary() to be
// null.
std::shared_ptr<FontAsset> FontLibrary::CreateFont(std::string name, const std::vector<std::string>& files) {
    std::vector<std::shared_ptr<Font>> faces;
    faces.reserve(files.size());
    for (const auto& file : files) {
        if (auto font = GetFont(file))
            faces.push_back(std::move(font));
        else
            Log::Error(fmt::format("Font asset '{}': draws without '{}'", name, file));
    }
    if (faces.empty())
        Log::Error(fmt::format("Font asset '{}' has no usable face; its texts stay empty", name));
    return std::make_shared<FontAsset>(std::move(name), std::move(faces));
}

std::shared_ptr<FontAsset> FontLibrary::DefaultFont(FontWeight weight) {
    // Each weight is built on first request and then shared. Any weight other than Bold uses slot
    // 0.
    auto& slot = _defaults[weight == FontWeight::Bold ? 1 : 0];
    if (!slot)
        slot =
            CreateFont(weight == FontWeight::Bold ? "NotoSans-Bold" : "NotoSans-Regular", NotoChain(weight));
    return slot;
}

std::shared_ptr<FontAsset> FontLibrary::LoadFontAsset(const std::string& path) {
    // Only successful loads reach this cache, so a path that threw is read again on the next call.
    if (auto it = _assets.find(path); it != _assets.end()) return it->second;

    const fs::path full = fs::path(path).is_absolute() ? fs::path(path) : fs::path(_assetsDirectory) / path;
    std::ifstream in(full);
    if (!in) throw FontError(fmt::format("Font asset '{}': no such file", path));
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        throw FontError(fmt::format("Font asset '{}': not valid JSON ({})", path, e.what()));
    }
    if (!json.is_object()) throw FontError(fmt::format("Font asset '{}': expected a JSON object", path));

    std::vector<std::string> files;
    // The primary is optional; without it the first fallback becomes the asset's primary face.
    if (auto it = json.find("primary"); it != json.end()) {
        if (!it->is_string() || it->get<std::string>().empty())
            throw FontError(fmt::format("Font asset '{}', field 'primary': expected a font file name", path));
        files.push_back(it->get<std::string>());
    }
    const auto fallbacks = json.find("fallbacks");
    // Leaving the field out means the regular Noto chain, so {"primary": "A.ttf"} yields six
    // files: A.ttf and then the five Noto faces. The end() test must come first, as the iterator
    // cannot be dereferenced otherwise.
    if (fallbacks == json.end() || (fallbacks->is_string() && *fallbacks == "noto")) {
        const auto& chain = NotoChain(FontWeight::Regular);
        files.insert(files.end(), chain.begin(), chain.end());
    } else if (fallbacks->is_string() && *fallbacks == "noto-bold") {
        const auto& chain = NotoChain(FontWeight::Bold);
        files.insert(files.end(), chain.begin(), chain.end());
    } else if (fallbacks->is_array()) {
        // The listed files replace the Noto chain. An empty list is accepted when a primary is
        // given, and leaves the asset with that one face.
        for (std::size_t i = 0; i < fallbacks->size(); ++i) {
            const auto& entry = (*fallbacks)[i];
            if (!entry.is_string())
                throw FontError(fmt::format(
                    "Font asset '{}', field 'fallbacks[{}]': expected a font file name", path, i));
            files.push_back(entry.get<std::string>());
        }
    } else {
        throw FontError(fmt::format(
            "Font asset '{}', field 'fallbacks': expected a list of font files, \"noto\" or \"noto-bold\"",
            path));
    }
    // Reached with nothing only when there is no primary and the fallback list is empty.
    if (files.empty()) throw FontError(fmt::format("Font asset '{}': names no font file", path));

    // The asset is named after its file without directory or extension: "fonts/title.json" becomes
    // "title".
    auto asset = CreateFont(fs::path(path).stem().string(), files);
    _assets.emplace(path, asset);
    return asset;
}

}  // namespace Engine
