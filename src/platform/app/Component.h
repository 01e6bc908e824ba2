// Components of a stored window description refer to each other by name (a button to
// its action, a tree to its image list). Once the whole description has been read, the
// form calls Loaded on each component in creation order; that is where a component
// resolves its references and finishes its own setup.
#pragma once

#include <QObject>
#include <QString>

namespace platform {

class Component {
 public:
  virtual ~Component() = default;
  virtual void Loaded(QObject* form) = 0;
};

// Calls Loaded on every component below the form, depth first, in creation order.
void LoadComponents(QObject* form);

// The component of the given name below the form, or nullptr when there is none of that type.
template <class T>
T* FindComponent(QObject* form, const QString& name) {
  if (name.isEmpty()) return nullptr;
  return form->findChild<T*>(name);
}

}  // namespace platform
