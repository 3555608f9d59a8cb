#pragma once

#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "core/Log.h"

// The log lines of the integrations: the calling object's type name (without its namespace), ": ",
// then the message, at the engine log's matching level; nothing else is added. The caller passes
// itself, by reference or as a pointer; a null pointer throws std::invalid_argument and logs nothing.
class Logger final {
public:
    template <class T>
    static void LogInfo(const T& obj, std::string_view message) {
        Write(Engine::LogLevel::Info, TypeOf(obj), message);
    }
    template <class T>
    static void LogWarn(const T& obj, std::string_view message) {
        Write(Engine::LogLevel::Warning, TypeOf(obj), message);
    }
    template <class T>
    static void LogError(const T& obj, std::string_view message) {
        Write(Engine::LogLevel::Error, TypeOf(obj), message);
    }

private:
    template <class T>
    static const std::type_info& TypeOf(const T& obj) {
        if constexpr (std::is_pointer_v<T>) {
            if (!obj) NullObject();
            return typeid(*obj);
        } else {
            return typeid(obj);
        }
    }
    [[noreturn]] static void NullObject();
    static void Write(Engine::LogLevel level, const std::type_info& type, std::string_view message);
};
