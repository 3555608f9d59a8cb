/*
 * Enabling adds a decal to the shared list; disabling removes it.
 */
#include "render/Decal.h"

#include <algorithm>

namespace Engine {

void Decal::OnEnable() {
    s_active.push_back(this);
}
void Decal::OnDisable() {
    // Keeps the others' order; no entry, no effect.
    std::erase(s_active, this);
}

}  // namespace Engine
