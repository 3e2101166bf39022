/*
 * Runs one export whose first dialog is cancelled, looks up the dialogs left among the top-level
 * widgets, then quits the event loop and checks that both are deleted.
 */
#include "electrophoregramcsvexporter.h"

#include "modalscript.h"
#include "testmain.h"

#include <QFileDialog>

// The exporter's dialogs have no parent; they must be gone before the application object is.
class ElectrophoregramCSVExporterQuitTest : public QObject {
  Q_OBJECT

private slots:
  void quittingDeletesTheDialogs();
};

void ElectrophoregramCSVExporterQuitTest::quittingDeletesTheDialogs()
{
  ModalScript script;
  script.then([](QWidget *dialog) { qobject_cast<QDialog *>(dialog)->reject(); });
  ElectrophoregramCSVExporter::exportSignal({}, {}, {CalculatorInterface::CONDUCTIVITY, QString(), "pH", false});
  QCOMPARE(script.stepsLeft(), 0);

  // A QPointer turns null once its widget is destroyed, so the last checks can tell deletion from
  // mere hiding.
  QPointer<QWidget> options;
  QPointer<QWidget> file;
  for (QWidget *widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == QStringLiteral("CSVExportOptionsDialog"))
      options = widget;
    else if (qobject_cast<QFileDialog *>(widget) != nullptr)
      file = widget;
  }
  QVERIFY(!options.isNull() && !file.isNull());

  // Queued because quit() has an effect only while exec() runs the loop.
  QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  QCOMPARE(QApplication::exec(), 0);

  QVERIFY(options.isNull());
  QVERIFY(file.isNull());
}

ZLX_TEST_MAIN(ElectrophoregramCSVExporterQuitTest)
#include "electrophoregramcsvexporterquittest.moc"
