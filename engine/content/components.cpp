/*
 * Adds the engine's display, audio, collider and pooling component classes to ComponentRegistry,
 * the list from which data creates components by name.
 */
#include "engine/content/components.h"

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/display/display.h"
#include "engine/physics/collider.h"

namespace sky {

// A new engine component needs its own line here before data can name it.
void registerEngineComponents() {
  ComponentRegistry::add<Camera>();
  ComponentRegistry::add<MeshRenderer>();
  ComponentRegistry::add<SpriteRenderer>();
  ComponentRegistry::add<TextMesh>();
  ComponentRegistry::add<UIText>();
  ComponentRegistry::add<UIImage>();
  ComponentRegistry::add<UIGroup>();
  ComponentRegistry::add<LineRenderer>();
  ComponentRegistry::add<ParticleSystem>();
  ComponentRegistry::add<Animator>();
  ComponentRegistry::add<AudioSource>();
  ComponentRegistry::add<BoxCollider>();
  ComponentRegistry::add<SphereCollider>();
  ComponentRegistry::add<Pooled>();
}

}  // namespace sky
