// What start-up shows by itself, run through the function main calls until the user closes the
// main window: the announcement of a newer version found by the check at start-up, which the
// setting "autoUpdateEnabled" allows, and the report of a crash that the previous run left.

#include "crashreporting.h"
#include "globalsettings.h"
#include "manifestfiles.h"
#include "modalboxanswerer.h"
#include "startedcomposition.h"
#include "testmain.h"
#include "updatemanifesturls.h"
#include "zlxmainwindow.h"
#include "zonalyxstartup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QTextEdit>
#include <QThread>
#include <QTimer>

namespace {

/*! A box start-up showed, with what was true when it came up. */
struct Shown {
  QString title;
  bool windowVisible; // the main window was on the screen
  int loopLevel;      // 1 before the program's event loop runs, 2 inside it
  QString text;       // the report of a crash dialog
};

ZLXMainWindow *mainWindow()
{
  for (QWidget *widget : QApplication::topLevelWidgets()) {
    if (auto *window = qobject_cast<ZLXMainWindow *>(widget))
      return window;
  }
  return nullptr;
}

/*! Runs the program; every box is recorded and closed (the exit question with Yes), and the
 *  window is closed once \p done holds or after five seconds. */
QVector<Shown> runProgram(const std::function<bool(const QVector<Shown> &)> &done)
{
  QVector<Shown> shown;
  ModalBoxAnswerer answerer;
  const auto answer = [&shown](QWidget *box) {
    const ZLXMainWindow *window = mainWindow();
    const auto *report = box->findChild<QTextEdit *>("qte_backtrace");
    shown.append({box->windowTitle(), window != nullptr && window->isVisible(), QThread::currentThread()->loopLevel(),
                  report != nullptr ? report->toPlainText() : QString()});
    if (auto *question = qobject_cast<QMessageBox *>(box))
      question->button(QMessageBox::Yes)->click();
    else
      qobject_cast<QDialog *>(box)->reject();
  };
  for (int box = 0; box < 4; ++box)
    answerer.actOnNext(answer);

  QElapsedTimer sinceShown;
  QTimer closer;
  closer.setInterval(20);
  QObject::connect(&closer, &QTimer::timeout, [&]() {
    ZLXMainWindow *window = mainWindow();
    if (window == nullptr || !window->isVisible() || QApplication::activeModalWidget() != nullptr)
      return;
    if (!sinceShown.isValid())
      sinceShown.start();
    if (done(shown) || sinceShown.elapsed() > 5000) {
      closer.stop();
      window->close();
    }
  });
  closer.start();

  if (runZonalyx(*qApp) != 0)
    qWarning("The program ended with an error");
  return shown;
}

QStringList titles(const QVector<Shown> &shown)
{
  QStringList titles;
  for (const Shown &box : shown)
    titles << box.title;
  return titles;
}

} // namespace

class StartupNoticesTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void init();
  void updateCheckFollowsTheSetting_data();
  void updateCheckFollowsTheSetting();
  void previousCrashIsReportedBeforeAnyInput();

private:
  ManifestFiles m_manifests;
};

void StartupNoticesTest::initTestCase()
{
  QVERIFY(testing_support::copyShippedDatabase(ZLX_SHIPPED_DATABASE));
  setUpdateManifestUrls({m_manifests.write("newer.json", ManifestFiles::release(6, 1, "g4"))});
}

void StartupNoticesTest::init()
{
  // The program deletes the store when it ends.
  testing_support::chooseConstituentDatabase(testing_support::ConstituentDatabase::SHIPPED_COPY);
}

void StartupNoticesTest::updateCheckFollowsTheSetting_data()
{
  QTest::addColumn<QVariant>("autoUpdateEnabled"); // invalid: the key is absent
  QTest::addColumn<QStringList>("boxes");

  QTest::newRow("absent") << QVariant() << QStringList{"Software update", "Confirm action"};
  QTest::newRow("1") << QVariant(1) << QStringList{"Software update", "Confirm action"};
  QTest::newRow("0") << QVariant(0) << QStringList{"Confirm action"};
}

void StartupNoticesTest::updateCheckFollowsTheSetting()
{
  QFETCH(QVariant, autoUpdateEnabled);
  QFETCH(QStringList, boxes);

  if (autoUpdateEnabled.isValid())
    globalSettings->setValue("autoUpdateEnabled", autoUpdateEnabled);
  else
    globalSettings->remove("autoUpdateEnabled");

  // Without a check the window stays for a second, long enough for a check of a local file.
  QElapsedTimer running;
  running.start();
  const QVector<Shown> shown =
      runProgram([&running](const QVector<Shown> &shown) { return !shown.isEmpty() || running.elapsed() > 1000; });

  QCOMPARE(titles(shown), boxes);
  if (boxes.size() > 1) {
    QVERIFY(shown.at(0).windowVisible);
    QCOMPARE(shown.at(0).loopLevel, 2); // announced from the program's event loop
  }
  QVERIFY(globalSettings == nullptr);
}

void StartupNoticesTest::previousCrashIsReportedBeforeAnyInput()
{
  globalSettings->setValue("autoUpdateEnabled", 0);
  const QByteArray report = "Unhandled exception: the previous run's report\n";
  QFile leftover(crashReportFileName());
  QCOMPARE(crashReportFileName(), QStringLiteral("Zonalyx_crashDump.txt"));
  QVERIFY(leftover.open(QIODevice::WriteOnly) && leftover.write(report) == report.size());
  leftover.close();

  // The report is removed once its dialog is closed, just before the program's event loop runs;
  // a close while the dialog's own loop still runs would end no loop.
  const QVector<Shown> shown = runProgram([](const QVector<Shown> &) { return !QFile::exists(crashReportFileName()); });

  QCOMPARE(titles(shown), (QStringList{"Crash handler", "Confirm action"}));
  QVERIFY(shown.at(0).windowVisible);
  // Before the program's event loop runs, so before any input reaches the window.
  QCOMPARE(shown.at(0).loopLevel, 1);
  QCOMPARE(shown.at(0).text, QString::fromUtf8(report));
  QVERIFY(!QFile::exists(crashReportFileName()));
}

ZLX_TEST_MAIN(StartupNoticesTest)

#include "startupnoticestest.moc"
