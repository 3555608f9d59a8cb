#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

// A damaged or missing asset. The message names the file and, where known, the object and the field,
// so designers can find the fault: "templates/Hand.json: object 'Hand' (hand), Finger._index: ...".
class AssetError : public std::runtime_error {
public:
    AssetError(std::string file, std::string object, std::string field, const std::string& problem);

    const std::string& File() const { return _file; }
    const std::string& ObjectName() const { return _object; }
    const std::string& Field() const { return _field; }
    const std::string& Problem() const { return _problem; }

private:
    std::string _file, _object, _field, _problem;
};

}  // namespace Engine
