#pragma once

#include <string>

// Every line the consent package writes to the engine's log starts with this.
namespace UserConsentLog {
inline const std::string Prefix = "[Nerio User Consent Manager] ";
}
