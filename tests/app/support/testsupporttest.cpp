/*
 * Tests the harness itself: the environment that main sets up, and ModalBoxAnswerer against real
 * nested event loops. The modal tests share one shape: queue the answers, make a call that blocks
 * until the box is closed, then check the records. An answerer that stops working can therefore
 * show as a hang in the blocking call rather than as a failed comparison.
 */
#include "doubletostringconvertor.h"
#include "modalboxanswerer.h"

#include "testmain.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

class TestSupportTest : public QObject {
  Q_OBJECT

private slots:
  void environmentKeepsTheUsersFilesAlone();
  void answersAndRecordsABox_data();
  void answersAndRecordsABox();
  void answersBoxesInTurn();
  void leavesTheDialogUnderTestOpen();
  void rejectsABoxWithoutTheButton();
  void answersABoxThatAnAnswerOpens();
  void actsOnADialog();
};

void TestSupportTest::environmentKeepsTheUsersFilesAlone()
{
  // These values follow from ZLX_TEST_MAIN at the end, which passes the C locale.
  QCOMPARE(qgetenv("LC_ALL"), QByteArray("C"));
  QCOMPARE(qgetenv("LANG"), QByteArray("C"));
  QCOMPARE(DoubleToStringConvertor::locale(), QLocale::system());

  const QString configFolder = qEnvironmentVariable("XDG_CONFIG_HOME");
  QVERIFY(configFolder.startsWith(QDir::tempPath()));
  const QString store = configFolder + QStringLiteral("/QORVET/Zonalyx.ini");
  QVERIFY(QFileInfo::exists(store));
  // An INI value is read back as a string, hence the comparison with "0" and not with a number.
  QCOMPARE(QSettings(store, QSettings::IniFormat).value(QStringLiteral("autoUpdateEnabled")), QVariant("0"));

  const QDir workingDirectory = QDir::current();
  QVERIFY(workingDirectory.absolutePath().startsWith(QDir::tempPath()));
  // Hidden and system entries count too, so even a dot file left by the set-up fails this.
  QVERIFY(workingDirectory.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
}

void TestSupportTest::answersAndRecordsABox_data()
{
  QTest::addColumn<int>("button");

  // Two different buttons on the same box show that the answer picks the button, not the box's
  // default.
  QTest::newRow("Ok") << int(QMessageBox::Ok);
  QTest::newRow("Cancel") << int(QMessageBox::Cancel);
}

void TestSupportTest::answersAndRecordsABox()
{
  QFETCH(int, button);

  ModalBoxAnswerer answerer;
  answerer.answerNext(QDialogButtonBox::StandardButton(button));
  // Blocks in a nested event loop; the answerer's timer fires in there and the click gives the
  // call its return value.
  const auto pressed = QMessageBox::warning(nullptr, QStringLiteral("Invalid input"), QStringLiteral("Not a number"),
                                            QMessageBox::Ok | QMessageBox::Cancel);

  QCOMPARE(int(pressed), button);
  QCOMPARE(answerer.boxes().size(), 1);
  const ModalBoxAnswerer::Box &box = answerer.boxes().at(0);
  QCOMPARE(box.title, QStringLiteral("Invalid input"));
  QCOMPARE(box.text, QStringLiteral("Not a number"));
  QCOMPARE(box.icon, QMessageBox::Warning);
  QVERIFY(box.pressed);
  QCOMPARE(answerer.pendingAnswers(), 0);
}

void TestSupportTest::answersBoxesInTurn()
{
  ModalBoxAnswerer answerer;
  answerer.answerNext(QDialogButtonBox::No);
  answerer.answerNext(QDialogButtonBox::Ok);

  QCOMPARE(QMessageBox::question(nullptr, QStringLiteral("Confirm action"), QStringLiteral("Exit?")), QMessageBox::No);
  // One box uses up one answer: of the two queued, the Ok for the next box is left.
  QCOMPARE(answerer.pendingAnswers(), 1);
  QMessageBox::critical(nullptr, QStringLiteral("Calculation failed"), QStringLiteral("E_NRS_FAILURE"));

  QCOMPARE(answerer.boxes().size(), 2);
  QCOMPARE(answerer.boxes().at(0).icon, QMessageBox::Question);
  QCOMPARE(answerer.boxes().at(1).title, QStringLiteral("Calculation failed"));
  QCOMPARE(answerer.boxes().at(1).icon, QMessageBox::Critical);
}

void TestSupportTest::leavesTheDialogUnderTestOpen()
{
  QDialog dialog;
  dialog.setModal(true);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  QCOMPARE(QApplication::activeModalWidget(), &dialog);

  ModalBoxAnswerer answerer;
  // The dialog is the active modal widget while the queue is still empty, so it is noted as open
  // beforehand and skipped. The Ok goes to the information box over it.
  answerer.answerNext(QDialogButtonBox::Ok);
  QMessageBox::information(&dialog, QStringLiteral("Database error"), QStringLiteral("No database"));
  QCOMPARE(answerer.boxes().size(), 1);
  QCOMPARE(answerer.boxes().at(0).title, QStringLiteral("Database error"));

  // Nothing left to answer: the dialog stays open however long the test goes on.
  QTest::qWait(50);
  QVERIFY(dialog.isVisible());
}

void TestSupportTest::rejectsABoxWithoutTheButton()
{
  ModalBoxAnswerer answerer;
  // The box below has Ok alone, so no Yes is found; the answerer rejects the box, which ends the
  // wait.
  answerer.answerNext(QDialogButtonBox::Yes);
  QMessageBox::warning(nullptr, QStringLiteral("Invalid input"), QStringLiteral("Only Ok here"));

  QCOMPARE(answerer.boxes().size(), 1);
  QVERIFY(!answerer.boxes().at(0).pressed);
}

void TestSupportTest::answersABoxThatAnAnswerOpens()
{
  // A dialog that refuses what it was given tells why before it closes.
  QMessageBox refusing(QMessageBox::Warning, QStringLiteral("Refusing"), QStringLiteral("Try again"), QMessageBox::Ok);
  connect(refusing.button(QMessageBox::Ok), &QAbstractButton::clicked,
          [] { QMessageBox::information(nullptr, QStringLiteral("Invalid input"), QStringLiteral("Not a number")); });

  ModalBoxAnswerer answerer;
  answerer.answerNext(QDialogButtonBox::Ok);
  answerer.answerNext(QDialogButtonBox::Ok);
  // The first answer clicks Ok, and the click handler opens the second box before that answer has
  // returned. The second answer closes it from the nested loop, then the first one finishes.
  // Records are added when a box is found, so Refusing still comes first.
  refusing.exec();

  QCOMPARE(answerer.boxes().size(), 2);
  QCOMPARE(answerer.boxes().at(0).title, QStringLiteral("Refusing"));
  QCOMPARE(answerer.boxes().at(1).title, QStringLiteral("Invalid input"));
  QVERIFY(answerer.boxes().at(0).pressed && answerer.boxes().at(1).pressed);
}

void TestSupportTest::actsOnADialog()
{
  QDialog dialog;
  dialog.setWindowTitle(QStringLiteral("Edit"));
  ModalBoxAnswerer answerer;
  QWidget *acted = nullptr;
  // Capturing by reference works because exec below blocks until the action has accepted the
  // dialog, with acted still in scope.
  answerer.actOnNext([&acted](QWidget *widget) {
    acted = widget;
    qobject_cast<QDialog *>(widget)->accept();
  });

  QCOMPARE(dialog.exec(), int(QDialog::Accepted));
  QCOMPARE(acted, &dialog);
  QCOMPARE(answerer.boxes().size(), 1);
  QCOMPARE(answerer.boxes().at(0).title, QStringLiteral("Edit"));
  QVERIFY(answerer.boxes().at(0).pressed);
}

ZLX_TEST_MAIN(TestSupportTest)
#include "testsupporttest.moc"
