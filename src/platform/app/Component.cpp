/*
 * Walks the form's children depth first, calling Loaded on each component before descending into
 * its own children.
 */
#include "Component.h"

namespace platform {

namespace {

void LoadBelow(QObject* parent, QObject* form) {
  for (QObject* child : parent->children()) {
    if (auto* component = dynamic_cast<Component*>(child)) component->Loaded(form);
    LoadBelow(child, form);
  }
}

}  // namespace

void LoadComponents(QObject* form) { LoadBelow(form, form); }

}  // namespace platform
