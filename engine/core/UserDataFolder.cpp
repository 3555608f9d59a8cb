#include "core/UserDataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "core/Log.h"

namespace Engine {

namespace {
constexpr const char* kGameFolder = "stab-the-hand";

std::mutex g_mutex;
std::string g_override;

std::string DefaultFolder() {
    if (const char* dir = std::getenv("GAME_DATA_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && xdg[0] == '/')
        return std::string(xdg) + "/" + kGameFolder;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/" + kGameFolder;
    return std::filesystem::temp_directory_path().string() + "/" + kGameFolder;
}
}  // namespace

std::string UserDataFolder() {
    std::string folder;
    {
        std::lock_guard lock(g_mutex);
        folder = g_override.empty() ? DefaultFolder() : g_override;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) Log::Error("Cannot create the user data folder " + folder + ": " + ec.message());
    return folder;
}

void SetUserDataFolder(const std::string& path) {
    std::lock_guard lock(g_mutex);
    g_override = path;
}

}  // namespace Engine
