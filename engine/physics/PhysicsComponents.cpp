/*
 * Teaches the component registry how to fill colliders and rigid bodies from scene data. Each
 * loader passes the component's current value as the default, so a field left out of the file
 * keeps it. Values go through the normal setters, after the range checks that can name the
 * offending field. The fields shared by all colliders are read by the loader registered for the
 * Collider base.
 */
#include "physics/PhysicsComponents.h"

#include <fmt/format.h>

#include <string>

#include "core/ComponentRegistry.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"

namespace Engine {
namespace {

void RegisterFieldTypes() {
    // Lets ReadValue in the Rigidbody loader turn these names into flags.
    FieldReader::RegisterEnum<RigidbodyConstraints>({
        {"None", RigidbodyConstraints::None},
        {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
        {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
        {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
        {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
        {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
        {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
        {"FreezePosition", RigidbodyConstraints::FreezePosition},
        {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
        {"FreezeAll", RigidbodyConstraints::FreezeAll},
    });
}

float Positive(FieldReader& r, const char* field, float value) {
    // Written as a negated comparison so that NaN fails too. The check runs only when Read returns
    // true; the default passed in is not checked.
    if (r.Read(field, value) && !(value > 0.f))
        r.Fail(field, fmt::format("must be greater than 0, got {}", value));
    return value;
}

float NotNegative(FieldReader& r, const char* field, float value) {
    if (r.Read(field, value) && !(value >= 0.f))
        r.Fail(field, fmt::format("must not be negative, got {}", value));
    return value;
}

}  // namespace

void PhysicsComponents::Register() {
    Register(ComponentRegistry::Default());
}

void PhysicsComponents::Register(ComponentRegistry& registry) {
    RegisterFieldTypes();
    registry.RegisterBase<Collider>([](Collider& c, FieldReader& r) {
        c.SetCenter(r.Get("center", c.Center()));
        c.SetIsTrigger(r.Get("isTrigger", c.IsTrigger()));
    });
    registry.RegisterDerived<BoxCollider, Collider>("BoxCollider", [](BoxCollider& c, FieldReader& r) {
        Vector3 size = c.Size();
        if (r.Read("size", size) && (size.x < 0.f || size.y < 0.f || size.z < 0.f))
            r.Fail("size", "must not be negative");
        c.SetSize(size);
    });
    registry.RegisterDerived<SphereCollider, Collider>(
        "SphereCollider",
        [](SphereCollider& c, FieldReader& r) { c.SetRadius(NotNegative(r, "radius", c.Radius())); });
    registry.RegisterDerived<CapsuleCollider, Collider>(
        "CapsuleCollider", [](CapsuleCollider& c, FieldReader& r) {
            c.SetRadius(NotNegative(r, "radius", c.Radius()));
            c.SetHeight(NotNegative(r, "height", c.Height()));
            // Checked here so that the message names the field; SetDirection itself treats a value
            // outside 0..2 as a programming error.
            int direction = c.Direction();
            if (r.Read("direction", direction) && (direction < 0 || direction > 2))
                r.Fail("direction", "expected 0 (x), 1 (y) or 2 (z), got " + std::to_string(direction));
            c.SetDirection(direction);
        });
    registry.Register<Rigidbody>("Rigidbody", [](Rigidbody& b, FieldReader& r) {
        b.SetMass(Positive(r, "mass", b.Mass()));
        b.SetDrag(NotNegative(r, "drag", b.Drag()));
        b.SetAngularDrag(NotNegative(r, "angularDrag", b.AngularDrag()));
        b.SetUseGravity(r.Get("useGravity", b.UseGravity()));
        b.SetIsKinematic(r.Get("isKinematic", b.IsKinematic()));
        // Without this key the body keeps its present constraints. A list starts from None, so an
        // empty list clears them all.
        if (const nlohmann::json* raw = r.Raw("constraints")) {
            RigidbodyConstraints flags = RigidbodyConstraints::None;
            const FieldPath path{nullptr, "constraints"};
            if (raw->is_array()) {
                for (std::size_t i = 0; i < raw->size(); ++i) {
                    RigidbodyConstraints one = RigidbodyConstraints::None;
                    // The path chains the list index to "constraints", so an error can point at
                    // the single bad entry.
                    r.ReadValue((*raw)[i], one, FieldPath{&path, {}, long(i)});
                    // Entries add up: "FreezePositionX" and "FreezeRotation" together freeze one
                    // axis of movement and all turning.
                    flags = flags | one;
                }
            } else {
                r.ReadValue(*raw, flags, path);
            }
            // A plain number can carry bits that no name stands for, so anything outside FreezeAll
            // is reported.
            if ((int(flags) & ~int(RigidbodyConstraints::FreezeAll)) != 0)
                r.Fail("constraints", "unknown flags " + std::to_string(int(flags)));
            b.SetConstraints(flags);
        }
    });
}

}  // namespace Engine
