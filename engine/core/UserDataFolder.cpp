/*
 * Chooses the folders for the player's data and for the cache, creates them, and accepts a folder
 * only after checking its owner and mode. A candidate path comes from the override or the
 * environment, goes through CreateFolders and then Unsafe, and is refused when either leaves a
 * problem text. A refused data folder is swapped for a fresh temporary one that is remembered for
 * the run, while a refused cache folder gives an empty path. One mutex guards the override, the
 * replacements and the cache verdicts.
 */
#include "core/UserDataFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

#include <fmt/format.h>

#include "core/Log.h"

namespace Engine {

namespace {
constexpr const char* kGameFolder = "stab-the-hand";

std::mutex g_mutex;
std::string g_override;
// Folders found unsafe, each with the private folder used instead for the rest of the run.
std::map<std::string, std::string> g_replaced;

// getpwuid_r puts its strings into buffer, so pw_dir points into it; returning a std::string
// copies the path out before buffer goes. A missing or relative home gives an empty string.
std::string HomeFromPasswd() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] == '/')
        return found->pw_dir;
    return {};
}

std::string DefaultFolder() {
    // Taken as it stands, relative paths included, while XDG_DATA_HOME counts only when it starts
    // with '/'. A variable that is set but empty is treated as unset.
    if (const char* dir = std::getenv("GAME_DATA_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && xdg[0] == '/')
        return std::string(xdg) + "/" + kGameFolder;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/" + kGameFolder;
    if (std::string home = HomeFromPasswd(); !home.empty()) return home + "/.local/share/" + kGameFolder;
    // A name another user cannot take first: it carries our uid, and is checked like any other.
    return std::filesystem::temp_directory_path().string() + "/" + kGameFolder + "-" +
           std::to_string(::getuid());
}

// Each missing folder of the path, created for this user only.
bool CreateFolders(const std::string& folder, std::string& problem) {
    // For "/a/b/" the prefixes are "/", "/a", "/a/b" and "/a/b/"; the root and the empty last part
    // are skipped. EEXIST also covers a plain file of that name, which the next mkdir or the
    // S_ISDIR test then reports.
    std::string prefix;
    for (const auto& part : std::filesystem::path(folder)) {
        prefix = (std::filesystem::path(prefix) / part).string();
        if (part == "/" || part.empty()) continue;
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
            problem = std::strerror(errno);
            return false;
        }
    }
    return true;
}

// Empty when the folder is this user's own and nobody else may write to it.
std::string Unsafe(const std::string& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return std::strerror(errno);
    if (!S_ISDIR(st.st_mode)) return "it is not a folder";
    if (st.st_uid != ::geteuid()) return fmt::format("it belongs to another user (uid {})", st.st_uid);
    // A folder of mode 0775 has the group write bit and is refused as "mode 775"; 0755 passes. The
    // 07777 mask drops the file type bits from the message.
    if (st.st_mode & (S_IWGRP | S_IWOTH))
        return fmt::format("others may write to it (mode {:o})", st.st_mode & 07777);
    return {};
}

std::string PrivateTemporaryFolder() {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/" + kGameFolder + "-" +
                          std::to_string(::getuid()) + "-XXXXXX";
    // mkdtemp replaces the X's inside pattern itself, so after success pattern is the path of the
    // new folder.
    if (::mkdtemp(pattern.data())) return pattern;
    return {};
}
}  // namespace

std::string UserDataFolder() {
    std::lock_guard lock(g_mutex);
    std::string folder = g_override.empty() ? DefaultFolder() : g_override;
    // A path refused once keeps its replacement for the whole run, so every caller shares one
    // folder. An empty replacement is remembered too.
    if (auto it = g_replaced.find(folder); it != g_replaced.end()) return it->second;
    std::string problem;
    // Unsafe runs only when creation worked; otherwise the mkdir error stays in problem.
    if (CreateFolders(folder, problem)) problem = Unsafe(folder);
    if (problem.empty()) return folder;
    // Another user could read or plant the player's data there: use a fresh folder of our own.
    const std::string replacement = PrivateTemporaryFolder();
    Log::Error(fmt::format("The user data folder {} is refused: {}; using {} for this run", folder, problem,
                           replacement.empty() ? std::string("no folder") : replacement));
    g_replaced[folder] = replacement;
    return replacement;
}

std::string CacheFolder() {
    std::string folder;
    if (const char* dir = std::getenv("GAME_DATA_DIR"); dir && *dir)
        folder = std::string(dir) + "/cache";
    else if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg && xdg[0] == '/')
        folder = std::string(xdg) + "/" + kGameFolder;
    else if (const char* home = std::getenv("HOME"); home && *home)
        folder = std::string(home) + "/.cache/" + kGameFolder;
    else if (std::string passwdHome = HomeFromPasswd(); !passwdHome.empty())
        folder = passwdHome + "/.cache/" + kGameFolder;
    if (folder.empty()) return {};
    std::lock_guard lock(g_mutex);
    static std::map<std::string, bool> checked;  // each folder is judged, and a refusal logged, once
    // try_emplace reports fresh only for a path not seen before, so later calls skip the check and
    // reuse the stored verdict.
    auto [at, fresh] = checked.try_emplace(folder, false);
    if (fresh) {
        std::string problem;
        if (CreateFolders(folder, problem)) problem = Unsafe(folder);
        at->second = problem.empty();
        if (!at->second)
            Log::Warning(fmt::format("The cache folder {} is refused: {}; nothing is kept between runs",
                                     folder, problem));
    }
    return at->second ? folder : std::string();
}

void SetUserDataFolder(const std::string& path) {
    std::lock_guard lock(g_mutex);
    g_override = path;
}

bool CreatePrivateFile(const std::string& path) {
    // There is no O_TRUNC, so an existing file keeps its content. The mode given here applies only
    // to a new file, which is why an older one goes through fchmod below.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    struct stat st {};
    // fstat on the descriptor judges the very file that was opened, not whatever the path names by
    // now.
    const bool ours = ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid();
    if (ours && (st.st_mode & 0077)) (void)::fchmod(fd, 0600);
    ::close(fd);
    return ours;
}

}  // namespace Engine
