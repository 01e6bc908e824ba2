#include "TestWindow.h"

#include "Component.h"

#include <stdexcept>

TestWindow::TestWindow(QWidget* parent) : QWidget(parent) {
  setupUi(this);
  platform::LoadComponents(this);
}

void TestWindow::acOpenUpdate(QObject*) {
  ++open_updates;
  if (fail_open_update) throw std::runtime_error("update failed");
  acOpen->setEnabled(open_allowed);
}

void TestWindow::acOpenExecute(QObject*) { ++open_executes; }

void TestWindow::acInstructionsUpdate(QObject*) { ++instructions_updates; }

void TestWindow::acInstructionsExecute(QObject*) { ++instructions_executes; }

void TestWindow::RzToolButton1Click(QObject*) { ++close_clicks; }
