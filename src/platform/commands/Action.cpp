#include "Action.h"

#include "EventGuard.h"

#include <QMetaMethod>

#include <algorithm>

namespace platform {

namespace {

// Every setter follows the same rule: an equal value costs nothing (the idle pass sets
// Enabled all the time); a new one reaches the controls first and is then stored.
template <class T, class Notify>
void Change(T& stored, const T& value, const std::vector<ActionClient*>& clients, Notify notify) {
  if (stored == value) return;
  for (ActionClient* client : clients) notify(client);
  stored = value;
}

}  // namespace

Action::Action(QObject* parent) : QObject(parent) {}

void Action::setCaption(const QString& caption) {
  Change(caption_, caption, clients_,
         [&](ActionClient* client) { client->ActionCaptionChanged(caption); });
}

void Action::setImageIndex(int index) {
  Change(imageIndex_, index, clients_,
         [&](ActionClient* client) { client->ActionImageIndexChanged(index); });
}

void Action::setEnabled(bool enabled) {
  Change(enabled_, enabled, clients_,
         [&](ActionClient* client) { client->ActionEnabledChanged(enabled); });
}

void Action::setVisible(bool visible) {
  Change(visible_, visible, clients_,
         [&](ActionClient* client) { client->ActionVisibleChanged(visible); });
}

bool Action::Update() {
  bool completed = false;
  RaiseEvent([this, &completed] {
    emit OnUpdate(this);
    completed = true;
  });
  return completed;
}

bool Action::Execute() {
  // An update handler that failed has been reported; the command does not run after it.
  if (!Update() || !enabled_) return false;
  if (!isSignalConnected(QMetaMethod::fromSignal(&Action::OnExecute))) return false;
  RaiseEvent([this] { emit OnExecute(this); });
  return true;
}

void Action::AddClient(ActionClient* client) {
  if (std::find(clients_.begin(), clients_.end(), client) == clients_.end())
    clients_.push_back(client);
}

void Action::RemoveClient(ActionClient* client) {
  clients_.erase(std::remove(clients_.begin(), clients_.end(), client), clients_.end());
}

}  // namespace platform
