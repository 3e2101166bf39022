/*
 * Plays the user in the exporter's modal dialogs and checks what reaches the clipboard or the
 * file. The steps are queued in a ModalScript before the export starts, because the export runs
 * them from inside and returns only when its dialogs are done. Afterwards stepsLeft() shows
 * whether the queued steps were used up, and the clipboard or the temporary folder is compared
 * with the expected text. Since init() puts a known text on the clipboard and makes a new folder,
 * an export that should write nothing can be checked too.
 */
#include "electrophoregramcsvexporter.h"

#include "calculatorinterfaceexception.h"
#include "filebytes.h"
#include "modalscript.h"
#include "testmain.h"

#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using testing_support::readAll;

namespace {

// init() puts this text on the clipboard; finding it there after an export proves that the
// clipboard was left alone.
const QString UNTOUCHED = QStringLiteral("on the clipboard before");
const QString CONDUCTIVITY_TITLE = QStringLiteral("Conductivity (S/m)");
// 60.025 has no exact binary form, so the expected texts also pin down the number of digits
// written.
const QVector<QPointF> POINTS{{60.0, 0.5}, {60.025, 1.0}};

enum Separator { PERIOD_ITEM = 0, COMMA_ITEM = 1 }; // rows of the decimal separator combo box

CalculatorInterface::Signal signal(const QString &title)
{
  return {CalculatorInterface::CONDUCTIVITY, QString(), title, false};
}

void exportPoints(const QVector<QPointF> &points, const QString &title = CONDUCTIVITY_TITLE)
{
  ElectrophoregramCSVExporter::exportSignal(points, {}, signal(title));
}

QLineEdit *delimiterField(QWidget *dialog) { return dialog->findChild<QLineEdit *>("qle_fieldDelimiter"); }
QComboBox *separatorBox(QWidget *dialog) { return dialog->findChild<QComboBox *>("qcbox_decimalSeparator"); }

// The user fills the options dialog and presses one of its target buttons.
ModalScript::Step fillOptions(const QString &delimiter, int separator, const char *button)
{
  // Captured by value: the step runs later, inside the export, when the arguments of this function
  // are gone.
  return [=](QWidget *dialog) {
    QCOMPARE(dialog->objectName(), QStringLiteral("CSVExportOptionsDialog"));
    delimiterField(dialog)->setText(delimiter);
    separatorBox(dialog)->setCurrentIndex(separator);
    dialog->findChild<QPushButton *>(button)->click();
  };
}

// The user looks at the options dialog as it comes up and cancels it.
ModalScript::Step readAndCancelOptions(QString &delimiter, int &separator)
{
  // Captured by reference, because the readings go back to the caller: both variables must outlive
  // the export and hold the readings only once it has run.
  return [&](QWidget *dialog) {
    delimiter = delimiterField(dialog)->text();
    separator = separatorBox(dialog)->currentIndex();
    dialog->findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Cancel)->click();
  };
}

// The user types the file's name, relative to the folder the dialog shows, and saves.
ModalScript::Step chooseFile(const QString &folder, const QString &name)
{
  return [=](QWidget *widget) {
    auto *dialog = qobject_cast<QFileDialog *>(widget);
    QVERIFY(dialog != nullptr);
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(dialog->nameFilters(), QStringList{"CSV file (*.csv)"});
    dialog->setDirectory(folder);
    // This is the name of the line edit inside Qt's own file dialog widget, so the step relies on
    // a dialog that is not the platform's native one.
    dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(name);
    // accept() is protected in QFileDialog but public in QDialog; as it is virtual, the call
    // through the base still runs the file dialog's version.
    static_cast<QDialog *>(dialog)->accept(); // the file dialog's own, which its Save button runs
  };
}

// Serves both the options dialog and the file dialog, as it needs no more than a QDialog.
ModalScript::Step cancel()
{
  return [](QWidget *widget) { qobject_cast<QDialog *>(widget)->reject(); };
}

} // namespace

// The exporter keeps its dialogs from one export to the next, as in the program: each test fills
// in what it needs.
class ElectrophoregramCSVExporterTest : public QObject {
  Q_OBJECT

private slots:
  void init();
  void refusedOptionsComeBackAsTheyWere_data();
  void refusedOptionsComeBackAsTheyWere();
  void clipboardGetsTheText_data();
  void clipboardGetsTheText();
  void fileGetsTheTextInUtf8();
  void cancelledDialogsWriteNothing_data();
  void cancelledDialogsWriteNothing();
  void fileThatCannotBeWrittenIsReported();
  void optionsCarryOverToTheNextExport();

private:
  // Replaced before each test; destroying the old QTemporaryDir removes its folder and the files
  // in it.
  std::unique_ptr<QTemporaryDir> m_folder;
};

void ElectrophoregramCSVExporterTest::init()
{
  m_folder = std::make_unique<QTemporaryDir>();
  QApplication::clipboard()->setText(UNTOUCHED);
}

// Qt Test runs the slot without the _data suffix once for each row. QFETCH finds the columns by
// these names, so names and types must agree on both sides.
void ElectrophoregramCSVExporterTest::refusedOptionsComeBackAsTheyWere_data()
{
  QTest::addColumn<QString>("delimiter");
  QTest::addColumn<int>("separator");
  QTest::addColumn<QString>("message");

  QTest::newRow("empty") << "" << int(PERIOD_ITEM) << "Invalid field delimiter";
  QTest::newRow("two characters") << "ab" << int(PERIOD_ITEM) << "Invalid field delimiter";
  // Backslash, t and a blank are three characters; only backslash and t alone stand for a tab.
  QTest::newRow("tab typed with a blank") << "\\t " << int(PERIOD_ITEM) << "Invalid field delimiter";
  // Comma and period are both accepted as delimiters, as clipboardGetsTheText_data() shows; they
  // are refused only when the decimals use the same character.
  QTest::newRow("comma, comma") << "," << int(COMMA_ITEM) << "Decimal and field separators cannot be the same";
  QTest::newRow("period, period") << "." << int(PERIOD_ITEM) << "Decimal and field separators cannot be the same";
}

void ElectrophoregramCSVExporterTest::refusedOptionsComeBackAsTheyWere()
{
  QFETCH(QString, delimiter);
  QFETCH(int, separator);
  QFETCH(QString, message);

  ModalScript script;
  QString delimiterShown;
  // -1 is not the row of either separator, so the comparison below fails if the reading step never
  // ran.
  int separatorShown = -1;
  // Three steps for one export: the options are refused, a message box says why, and the options
  // dialog comes up again, where cancelling ends the export.
  script.then(fillOptions(delimiter, separator, "qpb_toClipboard"));
  script.thenBox();
  script.then(readAndCancelOptions(delimiterShown, separatorShown));

  exportPoints(POINTS);

  QCOMPARE(script.stepsLeft(), 0);
  QCOMPARE(script.unexpected(), QStringList());
  QCOMPARE(script.boxes().size(), 1);
  QCOMPARE(script.boxes().at(0).title, QStringLiteral("Invalid export options"));
  QCOMPARE(script.boxes().at(0).text, message);
  QCOMPARE(delimiterShown, delimiter);
  QCOMPARE(separatorShown, separator);
  QCOMPARE(QApplication::clipboard()->text(), UNTOUCHED);
}

void ElectrophoregramCSVExporterTest::clipboardGetsTheText_data()
{
  QTest::addColumn<QString>("delimiter");
  QTest::addColumn<int>("separator");
  QTest::addColumn<QString>("text");

  // 60 and 0.5 are exact; 60.025 is 60.02499999999999857891..., 18 significant digits 6.00249999999999986e+01.
  QTest::newRow("backslash and t: a tab") << "\\t" << int(PERIOD_ITEM)
                                          << "time (min)\tConductivity (S/m)\n"
                                             "6.00000000000000000e+01\t5.00000000000000000e-01\n"
                                             "6.00249999999999986e+01\t1.00000000000000000e+00\n";
  QTest::newRow("tab with the comma") << "\\t" << int(COMMA_ITEM)
                                      << "time (min)\tConductivity (S/m)\n"
                                         "6,00000000000000000e+01\t5,00000000000000000e-01\n"
                                         "6,00249999999999986e+01\t1,00000000000000000e+00\n";
  QTest::newRow("comma with the period") << "," << int(PERIOD_ITEM)
                                         << "time (min),Conductivity (S/m)\n"
                                            "6.00000000000000000e+01,5.00000000000000000e-01\n"
                                            "6.00249999999999986e+01,1.00000000000000000e+00\n";
  // The mirror of the refused "period, period" row: with decimal commas the period is free to
  // split the columns.
  QTest::newRow("period with the comma") << "." << int(COMMA_ITEM)
                                         << "time (min).Conductivity (S/m)\n"
                                            "6,00000000000000000e+01.5,00000000000000000e-01\n"
                                            "6,00249999999999986e+01.1,00000000000000000e+00\n";
  QTest::newRow("a blank") << " " << int(PERIOD_ITEM)
                           << "time (min) Conductivity (S/m)\n"
                              "6.00000000000000000e+01 5.00000000000000000e-01\n"
                              "6.00249999999999986e+01 1.00000000000000000e+00\n";
}

void ElectrophoregramCSVExporterTest::clipboardGetsTheText()
{
  QFETCH(QString, delimiter);
  QFETCH(int, separator);
  QFETCH(QString, text);

  ModalScript script;
  script.then(fillOptions(delimiter, separator, "qpb_toClipboard"));

  exportPoints(POINTS);

  QCOMPARE(script.stepsLeft(), 0);
  QCOMPARE(script.unexpected(), QStringList());
  QVERIFY(script.boxes().isEmpty());
  QCOMPARE(QApplication::clipboard()->text(QClipboard::Clipboard), text);
}

void ElectrophoregramCSVExporterTest::fileGetsTheTextInUtf8()
{
  const QString path = m_folder->filePath(QStringLiteral("ph.csv"));
  ModalScript script;
  script.then(fillOptions(QStringLiteral("\\t"), PERIOD_ITEM, "qpb_toFile"));
  script.then(chooseFile(m_folder->path(), QStringLiteral("ph.csv")));

  // Both numbers are exact in binary, so the expected digits need no rounding; the minus sign and
  // the non-ASCII title are what this point adds.
  exportPoints({{1.0, -0.5}}, QStringLiteral("\u0394 pH"));

  QCOMPARE(script.stepsLeft(), 0);
  QCOMPARE(script.unexpected(), QStringList());
  // No byte-order mark, U+0394 as CE 94, lines ended by LF alone.
  QCOMPARE(readAll(path), QByteArray("time (min)\t\xCE\x94 pH\n1.00000000000000000e+00\t-5.00000000000000000e-01\n"));
  QCOMPARE(QApplication::clipboard()->text(), UNTOUCHED);
}

void ElectrophoregramCSVExporterTest::cancelledDialogsWriteNothing_data()
{
  QTest::addColumn<bool>("toFile");

  QTest::newRow("options dialog") << false;
  QTest::newRow("file dialog") << true;
}

void ElectrophoregramCSVExporterTest::cancelledDialogsWriteNothing()
{
  QFETCH(bool, toFile);

  ModalScript script;
  // With toFile the options are accepted first, so the cancel() step meets the file dialog;
  // without it, that step meets the options dialog.
  if (toFile)
    script.then(fillOptions(QStringLiteral(";"), PERIOD_ITEM, "qpb_toFile"));
  script.then(cancel());

  exportPoints(POINTS);

  QCOMPARE(script.stepsLeft(), 0);
  QCOMPARE(script.unexpected(), QStringList());
  QVERIFY(script.boxes().isEmpty());
  QCOMPARE(QApplication::clipboard()->text(), UNTOUCHED);
  QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files), QStringList{});
}

void ElectrophoregramCSVExporterTest::fileThatCannotBeWrittenIsReported()
{
  // The temporary folder exists but nothing creates its "missing" subfolder, so the file cannot be
  // opened.
  const QString path = m_folder->filePath(QStringLiteral("missing/out.csv"));
  ModalScript script;
  script.then(fillOptions(QStringLiteral(";"), PERIOD_ITEM, "qpb_toFile"));
  script.then(chooseFile(m_folder->path(), QStringLiteral("missing/out.csv")));

  QString message;
  // If nothing is thrown, the message stays empty and the state -1, and both comparisons below
  // fail.
  int solutionState = -1;
  try {
    exportPoints(POINTS);
  } catch (const CalculatorInterfaceException &exception) {
    message = QString::fromUtf8(exception.what());
    solutionState = exception.solutionState();
  }

  QCOMPARE(script.stepsLeft(), 0);
  QCOMPARE(message, QStringLiteral("Cannot open output file"));
  QCOMPARE(solutionState, 0);
  QVERIFY(!QFile::exists(path));
}

void ElectrophoregramCSVExporterTest::optionsCarryOverToTheNextExport()
{
  // One script spans two exports: the first step is used up by the first export, the second step
  // by the second, which shows what the dialog kept.
  ModalScript script;
  script.then(fillOptions(QStringLiteral("|"), COMMA_ITEM, "qpb_toClipboard"));
  QString delimiterShown;
  int separatorShown = -1;
  script.then(readAndCancelOptions(delimiterShown, separatorShown));

  exportPoints(POINTS);
  exportPoints(POINTS);

  QCOMPARE(script.stepsLeft(), 0);
  QCOMPARE(delimiterShown, QStringLiteral("|"));
  QCOMPARE(separatorShown, int(COMMA_ITEM));
}

ZLX_TEST_MAIN(ElectrophoregramCSVExporterTest)
#include "electrophoregramcsvexportertest.moc"
