#pragma once

#include <string>

namespace Engine {

// Where the player's data lives (the key-value store, logs, local analytics files):
// $GAME_DATA_DIR if set, else $XDG_DATA_HOME/stab-the-hand, else ~/.local/share/stab-the-hand.
// Created on first use. SetUserDataFolder overrides it (tests; an empty path restores the default).
std::string UserDataFolder();
void SetUserDataFolder(const std::string& path);

}  // namespace Engine
