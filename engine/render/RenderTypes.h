#pragma once

namespace Engine {

class ComponentRegistry;

// Registers the render module's asset loaders (textures and sprites from PNG, meshes from OBJ,
// materials, animator controllers and cube maps from JSON), its enums and its components
// (MeshRenderer, Camera, Light, ParticleSystem, Decal, Animator) with their designers' fields.
// Safe to call more than once.
void RegisterRenderTypes(ComponentRegistry& registry);
void RegisterRenderTypes();

}  // namespace Engine
