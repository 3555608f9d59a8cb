#pragma once

#include <string>

namespace Engine {

// Where the player's data lives (the key-value store, logs, local analytics files):
// $GAME_DATA_DIR if set, else $XDG_DATA_HOME/stab-the-hand, else ~/.local/share/stab-the-hand.
// With none of them, the passwd home's ~/.local/share, else a per-user folder in the temporary
// folder. Created on first use, each new folder for this user only (0700). A folder owned by another
// user or writable by others is refused (logged) and a fresh private folder is used for the run.
// SetUserDataFolder overrides it (tests; an empty path restores the default).
std::string UserDataFolder();
void SetUserDataFolder(const std::string& path);

// Where what can be made again is kept between runs (the graphics driver's compiled programs), apart
// from the player's data as platforms keep caches: $GAME_DATA_DIR/cache if that is set, else
// $XDG_CACHE_HOME/stab-the-hand, else ~/.cache/stab-the-hand. Created and checked as the data folder
// is; empty when none is safe to use (logged once), and nothing is then kept.
std::string CacheFolder();

// Creates the file, if absent, readable and writable by this user only (0600), or makes an
// existing one of ours so; never follows a link. False when it is not ours to write.
bool CreatePrivateFile(const std::string& path);

}  // namespace Engine
