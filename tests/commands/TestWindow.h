// A small window shaped like the viewer's toolbar: five controls, two actions, and
// handlers that count their calls.
#pragma once

#include "ui_TestWindow.h"

#include <QWidget>

class TestWindow : public QWidget, public Ui::TestWindow {
  Q_OBJECT

 public:
  explicit TestWindow(QWidget* parent = nullptr);

  // What acOpenUpdate sets acOpen.Enabled to, as the viewer's enable rule would.
  bool openAllowed = false;
  bool failOpenUpdate = false;

  int openUpdates = 0;
  int openExecutes = 0;
  int instructionsUpdates = 0;
  int instructionsExecutes = 0;
  int closeClicks = 0;

 public slots:
  void acOpenUpdate(QObject* Sender);
  void acOpenExecute(QObject* Sender);
  void acInstructionsUpdate(QObject* Sender);
  void acInstructionsExecute(QObject* Sender);
  void RzToolButton1Click(QObject* Sender);
};
