#include "Gameplay/ExcludeFromGDecal.h"

#include "core/GameObject.h"
#include "core/Scene.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"

void ExcludeFromGDecal::Awake() {
    if (auto* renderer = GetComponent<Engine::MeshRenderer>()) {
        // The renderer's own instances: objects sharing the material keep their queue.
        for (const auto& material : renderer->Materials())
            if (material) material->SetRenderQueue(customRenderQueue);
    }
    Engine::Destroy(this);
}
