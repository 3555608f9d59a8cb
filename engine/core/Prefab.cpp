/*
 * Turns a JSON object tree into a flat list of objects with parent indices. Parse first flattens
 * the nested lists, then checks and reads each object, then resolves parents given by id, and last
 * reorders the list so that a parent comes before its children. Bad data throws an AssetError that
 * names the source, the place and the field; an unknown key on an object only logs a warning. Load
 * goes through Resources.
 */
#include "core/Prefab.h"

#include <functional>
#include <unordered_map>

#include "core/AssetError.h"
#include "core/Log.h"
#include "core/Resources.h"

namespace Engine {

namespace {
// Serves only the unknown-key warning; a newly supported key must be added here too, or files
// using it would be warned about.
const char* const kObjectKeys[] = {"id",        "name", "parent",     "active",   "layer", "tag",
                                   "transform", "rect", "components", "children", "prefab"};

// Deeper than any designed hierarchy; it bounds every walk over the tree (reading, building, drawing).
constexpr int kMaxDepth = 256;

std::string TooDeep() {
    return "objects nest deeper than " + std::to_string(kMaxDepth) + " levels";
}

// Points into the caller's JSON, so that document must stay unchanged while Parse works.
struct RawObject {
    const nlohmann::json* json;
    int nestedParent;  // index of the object this one is nested in, or -1
    std::string where;
};

void Flatten(const nlohmann::json& list, int parent, const std::string& where, const std::string& source,
             std::vector<RawObject>& out, int depth = 0) {
    if (depth >= kMaxDepth) throw AssetError(source, where, "children", TooDeep());
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string here = where + "[" + std::to_string(i) + "]";
        const nlohmann::json& o = list[i];
        if (!o.is_object())
            throw AssetError(source, here, "", "expected an object, got " + o.dump().substr(0, 40));
        // The index is taken before the children are visited, so parents precede nested children:
        // for A holding B, followed by C, the indices are A 0, B 1, C 2, and B's nestedParent is
        // 0.
        int index = int(out.size());
        out.push_back({&o, parent, here});
        if (auto c = o.find("children"); c != o.end()) {
            if (!c->is_array()) throw AssetError(source, here, "children", "expected a list of objects");
            Flatten(*c, index, here + ".children", source, out, depth + 1);
        }
    }
}

// Only an absent key gives the fallback; an explicit null fails the check and throws, unlike null
// for parent, transform or rect, which counts as absent.
template <class T>
T Take(const nlohmann::json& o, const char* key, T fallback, const std::string& source,
       const std::string& label, bool (nlohmann::json::*check)() const noexcept, const char* expected) {
    auto it = o.find(key);
    if (it == o.end()) return fallback;
    if (!((*it).*check)())
        throw AssetError(source, label, key, std::string("expected ") + expected + ", got " + it->dump());
    return it->get<T>();
}
}  // namespace

std::shared_ptr<Prefab> Prefab::Parse(const nlohmann::json& data, std::string source) {
    const nlohmann::json* list = nullptr;
    // The key is tested with contains first because operator[] on a const json requires it to
    // exist.
    if (data.is_array()) {
        list = &data;
    } else if (data.is_object() && data.contains("objects") && data["objects"].is_array()) {
        list = &data["objects"];
    } else {
        throw AssetError(source, "", "objects", "expected {\"objects\": [...]} with a list of objects");
    }
    std::vector<RawObject> raw;
    Flatten(*list, -1, "objects", source, raw);

    auto prefab = std::make_shared<Prefab>();
    prefab->_source = source;
    std::vector<ObjectData> parsed(raw.size());
    std::vector<std::string> parentIds(raw.size());
    std::unordered_map<std::string, int> byId;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const nlohmann::json& o = *raw[i].json;
        ObjectData& d = parsed[i];
        // Errors use the path in raw[i].where until the label is built from name and id below.
        d.id = Take<std::string>(o, "id", "", source, raw[i].where, &nlohmann::json::is_string, "a text");
        // Kept because the default name cannot be told from a written "GameObject" later.
        d.hasName = o.contains("name");
        d.name = Take<std::string>(o, "name", "GameObject", source, raw[i].where, &nlohmann::json::is_string,
                                   "a text");
        d.label = "'" + d.name + "'" + (d.id.empty() ? "" : " (" + d.id + ")");
        const std::string& label = d.label;
        // Objects without an id are not registered, so any number of them may exist, but none can
        // be named in a parent field.
        if (!d.id.empty()) {
            if (d.id.find('/') != std::string::npos)
                throw AssetError(source, label, "id",
                                 "an id cannot contain '/' (it reaches into template instances)");
            if (!byId.emplace(d.id, int(i)).second)
                throw AssetError(source, label, "id", "the id '" + d.id + "' is used twice");
        }
        d.hasActive = o.contains("active");
        d.active = Take<bool>(o, "active", true, source, label, &nlohmann::json::is_boolean, "true or false");
        d.layer =
            Take<int>(o, "layer", 0, source, label, &nlohmann::json::is_number_integer, "a whole number");
        d.tag = Take<std::string>(o, "tag", "", source, label, &nlohmann::json::is_string, "a text");
        d.prefab =
            Take<std::string>(o, "prefab", "", source, label, &nlohmann::json::is_string, "a template path");
        if (auto p = o.find("parent"); p != o.end() && !p->is_null()) {
            if (!p->is_string())
                throw AssetError(source, label, "parent", "expected the id of an object, got " + p->dump());
            if (raw[i].nestedParent >= 0)
                throw AssetError(source, label, "parent",
                                 "a nested object's parent is the object it is nested in");
            parentIds[i] = p->get<std::string>();
        }
        if (auto t = o.find("transform"); t != o.end() && !t->is_null()) {
            if (!t->is_object()) throw AssetError(source, label, "transform", "expected an object");
            d.transform = *t;
        }
        if (auto r = o.find("rect"); r != o.end() && !r->is_null()) {
            if (!r->is_object()) throw AssetError(source, label, "rect", "expected an object");
            d.rect = true;
            d.rectFields = *r;
        }
        if (auto cs = o.find("components"); cs != o.end()) {
            if (!cs->is_array())
                throw AssetError(source, label, "components", "expected a list of components");
            // An empty list passes even on a template instance.
            if (!d.prefab.empty() && !cs->empty())
                throw AssetError(source, label, "components",
                                 "a template instance takes its components from the template");
            for (std::size_t k = 0; k < cs->size(); ++k) {
                const nlohmann::json& c = (*cs)[k];
                std::string where = "components[" + std::to_string(k) + "]";
                if (!c.is_object())
                    throw AssetError(source, label, where, "expected an object with a \"type\"");
                auto type = c.find("type");
                if (type == c.end() || !type->is_string() || type->get<std::string>().empty())
                    throw AssetError(source, label, where + ".type", "every component needs a type name");
                ComponentData cd;
                cd.type = type->get<std::string>();
                // The whole object is kept, including type and enabled.
                cd.fields = c;
                cd.where = where;
                if (auto e = c.find("enabled"); e != c.end()) {
                    if (!e->is_boolean())
                        throw AssetError(source, label, where + ".enabled", "expected true or false");
                    cd.enabled = e->get<bool>();
                }
                d.components.push_back(std::move(cd));
            }
        }
        for (auto it = o.begin(); it != o.end(); ++it) {
            bool known = false;
            for (const char* k : kObjectKeys) known = known || it.key() == k;
            if (!known)
                Log::Warning(source + ": object " + label + ": unknown key '" + it.key() + "' is ignored");
        }
    }

    // Parents first, otherwise in file order; a parent chain that loops is never reached.
    std::vector<int> parentOf(raw.size(), -1);
    // Runs after all ids are known, so a parent may stand later in the file than its child.
    for (std::size_t i = 0; i < raw.size(); ++i) {
        parentOf[i] = raw[i].nestedParent;
        if (!parentIds[i].empty()) {
            auto it = byId.find(parentIds[i]);
            if (it == byId.end())
                throw AssetError(source, parsed[i].label, "parent",
                                 "no object with id '" + parentIds[i] + "'");
            parentOf[i] = it->second;
        }
    }
    std::vector<std::vector<int>> children(raw.size());
    std::vector<int> roots;
    for (std::size_t i = 0; i < raw.size(); ++i)
        (parentOf[i] < 0 ? roots : children[std::size_t(parentOf[i])]).push_back(int(i));
    std::vector<int> order, newIndex(raw.size(), -1);
    // Walks down from the roots, giving each object its new index on arrival. Objects on a loop
    // have a parent each, so none is a root: if A names B and B names A, both keep -1 and the
    // check below throws.
    std::function<void(int, int)> visit = [&](int i, int depth) {
        // Checked again because parents given by id can build a chain deeper than the nesting
        // Flatten saw.
        if (depth >= kMaxDepth) throw AssetError(source, parsed[std::size_t(i)].label, "parent", TooDeep());
        newIndex[std::size_t(i)] = int(order.size());
        order.push_back(i);
        for (int c : children[std::size_t(i)]) visit(c, depth + 1);
    };
    for (int r : roots) visit(r, 0);
    for (std::size_t i = 0; i < raw.size(); ++i)
        if (newIndex[i] < 0)
            throw AssetError(source, parsed[i].label, "parent", "the parent chain loops back to this object");
    prefab->_objects.reserve(raw.size());
    // With a child first and its parent P second in the file, parentOf is {1, -1}, order {1, 0}
    // and newIndex {1, 0}: P is stored at 0 and the child at 1 with parent 0.
    for (int i : order) {
        // Each index occurs once in order, and the error texts that needed the labels are already
        // behind, so the entry can be moved out.
        ObjectData d = std::move(parsed[std::size_t(i)]);
        d.parent = parentOf[std::size_t(i)] < 0 ? -1 : newIndex[std::size_t(parentOf[std::size_t(i)])];
        prefab->_objects.push_back(std::move(d));
    }
    return prefab;
}

std::shared_ptr<Prefab> Prefab::Load(const std::string& path) {
    return Resources::Load<Prefab>(path);
}

std::string Prefab::Name() const {
    return Resources::AssetName(_source);
}

std::vector<int> Prefab::Roots() const {
    std::vector<int> roots;
    // A parent of -1 marks a root; the indices come out ascending, which keeps the file order of
    // the roots.
    for (std::size_t i = 0; i < _objects.size(); ++i)
        if (_objects[i].parent < 0) roots.push_back(int(i));
    return roots;
}

}  // namespace Engine
