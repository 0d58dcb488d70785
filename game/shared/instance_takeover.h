// The newer-wins rule of the start-up singletons (DataManager, EP_LV_MANAGER).
#pragma once

#include "engine/core/world.h"

/// Makes `self` the world's instance of T. An older instance goes away first: its whole object, or
/// only the older component when both sit on the same object. NOTE: the older one is destroyed
/// before the reference moves, so the reference never designates an object on its way out.
template <class T>
void takeOverInstance(sky::World& w, T& self) {
  if (T* old = w.instance<T>(); old && old != &self) {
    if (&old->object() == &self.object())
      w.destroy(old);
    else
      w.destroy(&old->object());
  }
  w.setInstance(&self);
}
