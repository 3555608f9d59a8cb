/*
 * Sets three engine-wide settings in one pass when Initialize is called, and keeps no state.
 */
#include "Starting/AppSettingsApplier.h"

#include "core/Application.h"

namespace Starting {

void AppSettingsApplier::Initialize() {
    Engine::Application::SetVSyncCount(0);
    Engine::Application::SetTargetFrameRate(60);
    Engine::Application::SetMultiTouchEnabled(false);
}

}  // namespace Starting
