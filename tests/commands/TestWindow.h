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
  bool open_allowed = false;
  bool fail_open_update = false;

  int open_updates = 0;
  int open_executes = 0;
  int instructions_updates = 0;
  int instructions_executes = 0;
  int close_clicks = 0;

 public slots:
  void acOpenUpdate(QObject* Sender);
  void acOpenExecute(QObject* Sender);
  void acInstructionsUpdate(QObject* Sender);
  void acInstructionsExecute(QObject* Sender);
  void RzToolButton1Click(QObject* Sender);
};
