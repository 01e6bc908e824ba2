// The pieces as a Designer description makes them: uic sets every stored setting through
// its setter, and loading resolves the tree's image list by name.
#include "Component.h"
#include "ui_LibraryPieces.h"

#include <QTest>

class TestFromDescription : public QObject {
  Q_OBJECT

 private slots:
  void storedSettingsArrive();
};

void TestFromDescription::storedSettingsArrive() {
  QWidget form;
  Ui::LibraryPieces ui;
  ui.setupUi(&form);
  platform::LoadComponents(&form);

  QCOMPARE(ui.FileList->Mask(), QStringLiteral("*.pdf;*.xls"));
  QVERIFY(ui.FileList->isHidden());
  QVERIFY(ui.LibList->ReadOnly());
  QVERIFY(ui.LibList->AutoExpand());
  QCOMPARE(ui.LibList->Indent(), 19);
  QCOMPARE(ui.LibList->Items().Count(), 1);
  const platform::TreeNode* stored = ui.LibList->Items().Item(0);
  QCOMPARE(stored->Text(), std::string("Zembra Dokvane"));
  QCOMPARE(stored->ImageIndex(), 0);
  QCOMPARE(stored->SelectedIndex(), 0);
  QCOMPARE(ui.LibList->iconSize(), QSize(20, 20));
  QCOMPARE(ui.AppExe->Action(), QStringLiteral("Open"));
  QCOMPARE(ui.AppExe->Timeout(), -1);
}

QTEST_MAIN(TestFromDescription)
#include "tst_FromDescription.moc"
