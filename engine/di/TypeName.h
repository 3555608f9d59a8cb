#pragma once

#include <string>
#include <typeinfo>

namespace Engine {

// Readable C++ name of a type, for error messages ("Common::Commands::Play").
std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}

}  // namespace Engine
