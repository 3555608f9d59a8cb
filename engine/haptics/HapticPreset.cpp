/*
 * Gives each haptic preset a readable name, which Haptics::Play writes to the log.
 */
#include "haptics/HapticPreset.h"

namespace Engine {

const char* ToString(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Selection:
            return "Selection";
        case HapticPreset::Success:
            return "Success";
        case HapticPreset::Warning:
            return "Warning";
        case HapticPreset::Failure:
            return "Failure";
        case HapticPreset::LightImpact:
            return "LightImpact";
        case HapticPreset::MediumImpact:
            return "MediumImpact";
    }
    // The switch has no default, so a value cast from an unlisted number ends up here.
    return "Unknown";
}

}  // namespace Engine
