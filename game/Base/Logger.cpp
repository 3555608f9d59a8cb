/*
 * Builds each log line as type name, colon and message, for example "AppsflyerImplementor:
 * Initialize start", and throws for a null caller.
 */
#include "Base/Logger.h"

#include <stdexcept>
#include <string>

#include "core/Component.h"

void Logger::NullObject() {
    throw std::invalid_argument("Logger: the calling object is null");
}

void Logger::Write(Engine::LogLevel level, const std::type_info& type, std::string_view message) {
    std::string line = Engine::ShortTypeName(type);
    line += ": ";
    line += message;
    Engine::Log::Write(level, line);
}
