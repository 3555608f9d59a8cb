/*
 * Turns parsed template data into live objects, filling in their fields only once the whole tree
 * exists. Create walks the object list, calls itself for nested templates and appends Built
 * records; Build then runs ReadFields over those records and applies the active flags last. The
 * records hold raw pointers into prefab data and id maps, so both must outlive them. A failure in
 * either pass goes through Discard before the error reaches the caller.
 */
#include "core/PrefabBuilder.h"

#include "core/Log.h"
#include "core/RectTransform.h"
#include "core/Scene.h"

namespace Engine {

namespace {
constexpr int kMaxNesting = 16;

void ReadTransform(Transform& t, FieldReader& r) {
    Vector3 position = t.LocalPosition();
    if (r.Read("position", position)) t.SetLocalPosition(position);
    Quaternion rotation = t.LocalRotation();
    if (r.Read("rotation", rotation)) t.SetLocalRotation(rotation);
    // One number scales all three axes alike: 2 gives (2, 2, 2). Any other value is read as a
    // vector.
    if (const nlohmann::json* scale = r.Raw("scale")) {
        if (scale->is_number()) {
            float s = scale->get<float>();
            t.SetLocalScale({s, s, s});
        } else {
            Vector3 v = t.LocalScale();
            r.ReadValue(*scale, v, FieldPath{nullptr, "scale"});
            t.SetLocalScale(v);
        }
    }
}

void ReadRect(RectTransform& rt, FieldReader& r) {
    Vector2 v;
    // Each assignment loads v with the current value and passes v itself on; the setter runs only
    // when Read reports a value.
    if (r.Read("anchorMin", v = rt.AnchorMin())) rt.SetAnchorMin(v);
    if (r.Read("anchorMax", v = rt.AnchorMax())) rt.SetAnchorMax(v);
    if (r.Read("pivot", v = rt.Pivot())) rt.SetPivot(v);
    if (r.Read("sizeDelta", v = rt.SizeDelta())) rt.SetSizeDelta(v);
    if (r.Read("anchoredPosition", v = rt.AnchoredPosition())) rt.SetAnchoredPosition(v);
}
}  // namespace

std::vector<GameObject*> PrefabBuilder::Build(const Prefab& prefab, Transform* parent) {
    try {
        // A deque, because emplace_back leaves references to its earlier maps valid: nested calls
        // add maps while outer ones are still being filled, and the records point to them.
        _idMaps.emplace_back();
        std::vector<GameObject*> roots = Create(prefab, parent, _idMaps.back(), 0);
        for (const Built& b : _built) ReadFields(b);
        // An instance without its own "active" keeps what its template's root was given. The
        // root's record comes before the instance's, so an explicit override is applied second and
        // wins.
        for (const Built& b : _built)
            if (!b.instance || b.data->hasActive) b.object->SetActive(b.data->active);
        return roots;
    } catch (...) {
        Discard();
        throw;
    }
}

std::vector<GameObject*> PrefabBuilder::Create(const Prefab& prefab, Transform* parent, ObjectIds& ids,
                                               int depth) {
    const auto& objects = prefab.Objects();
    std::vector<GameObject*> byIndex(objects.size(), nullptr);
    std::vector<GameObject*> roots;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const Prefab::ObjectData& d = objects[i];
        Transform* under = d.parent >= 0 ? &byIndex[std::size_t(d.parent)]->GetTransform() : parent;
        GameObject* object = nullptr;
        if (!d.prefab.empty()) {
            // The outermost template has depth 0, so an instance is accepted at depth 15 and
            // refused at 16. This limit ends the recursion when a template contains itself.
            if (depth >= kMaxNesting)
                throw AssetError(prefab.Source(), d.label, "prefab",
                                 "templates nest too deep (does one contain itself?)");
            std::shared_ptr<Prefab> nested;
            try {
                nested = Resources::Load<Prefab>(d.prefab);
            } catch (const AssetError& e) {
                throw AssetError(prefab.Source(), d.label, "prefab",
                                 "cannot load template '" + d.prefab + "': " + e.what());
            }
            // The nested records point into this template's data, so the builder shares ownership
            // of it until the fields are read.
            _nested.push_back(nested);
            if (nested->Roots().size() != 1)
                throw AssetError(prefab.Source(), d.label, "prefab",
                                 "the template '" + d.prefab + "' needs exactly one root object");
            _idMaps.emplace_back();
            ObjectIds& inner = _idMaps.back();
            object = Create(*nested, under, inner, depth + 1).front();
            if (d.hasName) object->SetName(d.name);
            // Inner ids are copied outwards with a prefix: "finger" in instance "hand" becomes
            // "hand/finger", and one level further out "arm/hand/finger". An instance without an
            // id exposes none of them.
            if (!d.id.empty())
                for (auto& [innerId, innerObject] : inner) ids[d.id + "/" + innerId] = innerObject;
            _built.push_back({object, &prefab, &d, &ids, true, {}, {}});
        } else {
            object = &_scene.NewObject(d.name, under, d.rect);
            _created.push_back(object);
            object->SetLayer(d.layer);
            object->SetTag(d.tag);
            Built built{object, &prefab, &d, &ids, false, {}, {}};
            for (const Prefab::ComponentData& cd : d.components) {
                const ComponentRegistry::Entry* entry = _registry.Find(cd.type);
                if (!entry)
                    throw AssetError(prefab.Source(), d.label, cd.where + ".type",
                                     "unknown component type '" + cd.type + "'");
                if (!entry->create)
                    throw AssetError(prefab.Source(), d.label, cd.where + ".type",
                                     "'" + cd.type + "' cannot be created from a file");
                built.components.push_back({&entry->create(*object), &cd});
                built.entries.push_back(entry);
            }
            _built.push_back(std::move(built));
        }
        byIndex[i] = object;
        if (!d.id.empty()) ids[d.id] = object;
        if (d.parent < 0) roots.push_back(object);
    }
    return roots;
}

void PrefabBuilder::ReadFields(const Built& b) {
    const Prefab::ObjectData& d = *b.data;
    FieldContext context{b.prefab->Source(), d.label, b.ids, &_registry};
    if (!d.transform.is_null()) {
        FieldReader r(d.transform, context, "transform");
        ReadTransform(b.object->GetTransform(), r);
        if (!d.warned) WarnUnreadFields(r, {});
    }
    if (!d.rectFields.is_null()) {
        RectTransform* rt = b.object->GetRectTransform();
        if (!rt) throw AssetError(b.prefab->Source(), d.label, "rect", "the object is not a UI object");
        FieldReader r(d.rectFields, context, "rect");
        ReadRect(*rt, r);
        if (!d.warned) WarnUnreadFields(r, {});
    }
    // Set after both sections so that each can report its unknown fields. The flag lives in the
    // prefab data, so later builds from the same Prefab stay quiet.
    d.warned = true;
    for (std::size_t i = 0; i < b.components.size(); ++i) {
        auto [component, cd] = b.components[i];
        const ComponentRegistry::Entry* entry = b.entries[i];
        FieldReader r(cd->fields, context, cd->type);
        if (entry->read) {
            try {
                entry->read(*component, r);
            } catch (const AssetError&) {
                throw;
            } catch (const std::exception& e) {
                throw AssetError(b.prefab->Source(), d.label, cd->type, e.what());
            }
        }
        if (!cd->enabled) component->SetEnabled(false);
        if (!cd->warned) {
            // These two keys are handled through ComponentData, not this reader, so they are
            // exempt from the unread check.
            WarnUnreadFields(r, {"type", "enabled"});
            cd->warned = true;
        }
    }
}

void PrefabBuilder::Discard() {
    // Tearing down a parent can also destroy children later in the list, hence the flag check.
    // Sweep waits until the loop has finished reading the objects.
    for (GameObject* o : _created)
        if (!o->_destroyed) _scene.TearDown(*o);
    _scene.Sweep();
    _created.clear();
    _built.clear();
}

}  // namespace Engine
