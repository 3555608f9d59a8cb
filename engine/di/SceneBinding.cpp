#include "di/SceneBinding.h"

#include "core/ComponentRegistry.h"

namespace Engine {

void SceneBinding::Register(ComponentRegistry& registry) {
    if (registry.Find("SceneBinding")) return;
    registry.Register<SceneBinding>("SceneBinding", [](SceneBinding& binding, FieldReader& reader) {
        reader.Read("_components", binding._components);
        for (std::size_t i = 0; i < binding._components.size(); ++i)
            if (!binding._components[i])
                reader.Fail("_components", "entry " + std::to_string(i) + " names no component");
    });
}

}  // namespace Engine
