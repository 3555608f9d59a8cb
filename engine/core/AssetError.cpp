/*
 * Builds the what() text of an asset failure from whichever of file, object and field are known,
 * and keeps each part for separate reading.
 */
#include "core/AssetError.h"

namespace Engine {

namespace {
std::string Compose(const std::string& file, const std::string& object, const std::string& field,
                    const std::string& problem) {
    std::string text = file.empty() ? std::string("asset") : file;
    if (!object.empty()) text += ": object " + object;
    if (!field.empty()) text += (object.empty() ? ": field " : ", field ") + field;
    return text + ": " + problem;
}
}  // namespace

// The base is initialised before the members, so Compose reads the three strings before they are
// moved from.
AssetError::AssetError(std::string file, std::string object, std::string field, const std::string& problem)
    : std::runtime_error(Compose(file, object, field, problem)),
      _file(std::move(file)),
      _object(std::move(object)),
      _field(std::move(field)),
      _problem(problem) {}

}  // namespace Engine
