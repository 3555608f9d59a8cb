#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>

namespace Engine {

// Readable C++ name of a type, for error messages ("Common::Commands::Play").
std::string TypeName(const std::type_info& type);
std::string TypeName(std::type_index type);

template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}

}  // namespace Engine
