/*
 * Builds the toolbar window from its generated form and loads its components; each handler counts
 * its calls, and acOpenUpdate copies openAllowed into acOpen.
 */
#include "TestWindow.h"

#include "Component.h"

#include <stdexcept>

TestWindow::TestWindow(QWidget* parent) : QWidget(parent) {
  setupUi(this);
  platform::LoadComponents(this);
}

void TestWindow::acOpenUpdate(QObject*) {
  ++openUpdates;
  // The throw comes before setEnabled, so acOpen keeps its stored Enabled value.
  if (failOpenUpdate) throw std::runtime_error("update failed");
  acOpen->setEnabled(openAllowed);
}

void TestWindow::acOpenExecute(QObject*) { ++openExecutes; }

void TestWindow::acInstructionsUpdate(QObject*) { ++instructionsUpdates; }

void TestWindow::acInstructionsExecute(QObject*) { ++instructionsExecutes; }

void TestWindow::RzToolButton1Click(QObject*) { ++closeClicks; }
