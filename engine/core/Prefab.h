#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

// A parsed scene or template file: objects with "id", "name", "parent" (an id), "active", "layer",
// "tag", "transform" {position, rotation (Euler degrees), scale}, "rect" (makes a UI object:
// anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta) and "components" ([{"type": ..., fields}]);
// children may also be nested under "children". An object with "prefab": path is an instance of
// another template (its own references stay inside it; "id/innerId" reaches into it). The structure is
// checked here; component types and fields when objects are built (Scene::Instantiate / Load).
class Prefab {
public:
    struct ComponentData {
        std::string type;
        nlohmann::json fields;
        bool enabled = true;
        std::string where;            // "components[2]", for errors
        mutable bool warned = false;  // unknown fields are reported once per file
    };
    struct ObjectData {
        std::string id;
        std::string name = "GameObject";
        int parent = -1;  // index in Objects(), always before this one
        bool active = true;
        int layer = 0;
        std::string tag;
        bool rect = false;
        nlohmann::json transform;  // null when absent
        nlohmann::json rectFields;
        std::vector<ComponentData> components;
        std::string prefab;  // a nested template instance
        bool hasName = false, hasActive = false;
        std::string label;  // how errors name it: 'Hand' (hand)
        mutable bool warned = false;
    };

    // Throws AssetError naming the file, the object and the field.
    static std::shared_ptr<Prefab> Parse(const nlohmann::json& data, std::string source);
    static std::shared_ptr<Prefab> Load(const std::string& path);

    const std::string& Source() const { return _source; }
    std::string Name() const;
    const std::vector<ObjectData>& Objects() const { return _objects; }
    std::vector<int> Roots() const;

private:
    std::string _source;
    std::vector<ObjectData> _objects;
};

}  // namespace Engine
