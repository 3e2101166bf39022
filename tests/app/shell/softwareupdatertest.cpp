/*
 * Tests an updater that checks manifests for a newer release, started by hand or automatically.
 * Each test gives a SoftwareUpdater its AutoUpdateCheckDialog, starts a check with
 * checkForUpdate() or the dialog's button, and lets the event loop run until the outcome arrives.
 * A manual check ends in the checkComplete signal, which a QSignalSpy records; an automatic one is
 * seen through the modal box that ModalBoxAnswerer closes. The manifest locations are shared state
 * outside the updater, so init() sets them before each test.
 */
#include "softwareupdater.h"
#include "autoupdatecheckdialog.h"
#include "checkforupdatedialog.h"
#include "globalsettings.h"
#include "updatemanifesturls.h"

#include "manifestfiles.h"
#include "modalboxanswerer.h"
#include "testmain.h"

#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>

// Checks on their own threads, one at a time, through the two ways a check is started.
class SoftwareUpdaterTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void init();
  void requestDuringACheckIsDropped();
  void manualCheckFromTheDialog();
  void automaticCheckShowsAnUpdate();
  void failedAutomaticCheckShowsNothing();
  void cleanupTestCase();

private:
  // A manual check started once the one running has ended (a request during a check is dropped).
  static void runManualCheck(SoftwareUpdater &updater, QSignalSpy &completed);

  ManifestFiles m_manifests;
  QUrl m_newer;
};

void SoftwareUpdaterTest::initTestCase()
{
  // Results come from another thread through queued signals, which need the type registered before
  // the first check.
  qRegisterMetaType<SoftwareUpdateResult>("SoftwareUpdateResult");
  initSettings();
  m_newer = m_manifests.write("newer.json", ManifestFiles::release(6, 1, "g4ab", 2));
}

// Runs before each test function, so the list that failedAutomaticCheckShowsNothing() replaces
// does not carry over to another test.
void SoftwareUpdaterTest::init() { setUpdateManifestUrls({m_newer}); }

void SoftwareUpdaterTest::runManualCheck(SoftwareUpdater &updater, QSignalSpy &completed)
{
  // Needs an empty spy. A request dropped because the earlier check still runs is repeated after
  // 100 ms; wait() returns sooner once the signal arrives. 100 attempts limit this to about ten
  // seconds.
  for (int attempt = 0; attempt < 100 && completed.isEmpty(); attempt++) {
    updater.checkForUpdate(false);
    completed.wait(100);
  }
}

void SoftwareUpdaterTest::requestDuringACheckIsDropped()
{
  SoftwareUpdater updater(std::make_unique<AutoUpdateCheckDialog>());
  QSignalSpy completed(&updater, &SoftwareUpdater::checkComplete);

  updater.checkForUpdate(false);
  updater.checkForUpdate(false);
  QVERIFY(completed.wait());
  // The dropped request would have arrived by now.
  QTest::qWait(200);
  QCOMPARE(completed.count(), 1);
  QVERIFY(completed.at(0).at(0).value<SoftwareUpdateResult>().updateAvailable);

  // Once a check has ended the next one runs.
  updater.checkForUpdate(false);
  QVERIFY(completed.wait());
  QCOMPARE(completed.count(), 2);
}

void SoftwareUpdaterTest::manualCheckFromTheDialog()
{
  SoftwareUpdater updater(std::make_unique<AutoUpdateCheckDialog>());
  CheckForUpdateDialog dialog;
  connect(&dialog, &CheckForUpdateDialog::checkForUpdate, &updater, &SoftwareUpdater::onCheckForUpdate);
  connect(&updater, &SoftwareUpdater::checkComplete, &dialog, &CheckForUpdateDialog::onCheckComplete);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  const QLabel *inProgress = dialog.findChild<QLabel *>("ql_inProgress");
  const QLabel *summary = dialog.findChild<QLabel *>("ql_result");
  QSignalSpy completed(&updater, &SoftwareUpdater::checkComplete);
  QVERIFY(!inProgress->isVisible());

  dialog.findChild<QPushButton *>("qpb_check")->click();
  // No event loop runs between the click and these lines, so the label must appear within the
  // click itself, while the summary keeps its old text.
  QVERIFY(inProgress->isVisible());
  QCOMPARE(inProgress->text(), QStringLiteral("Checking for update..."));
  QCOMPARE(summary->text(), QStringLiteral("Check was not performed yet"));

  QVERIFY(completed.wait());
  QVERIFY(!inProgress->isVisible());
  QCOMPARE(summary->text(), QStringLiteral("Update for Zonalyx is available"));
  // Major 6, minor 1 and revision g4ab of newer.json, joined with a dot between the numbers only.
  QCOMPARE(dialog.findChild<QLabel *>("ql_newVersion")->text(), QStringLiteral("6.1g4ab"));

  QSignalSpy closed(&dialog, &CheckForUpdateDialog::closed);
  dialog.findChild<QPushButton *>("qpb_close")->click();
  QCOMPARE(closed.count(), 1);
  QVERIFY(!dialog.isVisible());
}

void SoftwareUpdaterTest::automaticCheckShowsAnUpdate()
{
  auto autoDialog = std::make_unique<AutoUpdateCheckDialog>();
  // Ownership moves to the updater on the next line; this pointer is kept for reading the dialog's
  // labels later.
  const AutoUpdateCheckDialog *shown = autoDialog.get();
  SoftwareUpdater updater(std::move(autoDialog));
  QSignalSpy completed(&updater, &SoftwareUpdater::checkComplete);
  ModalBoxAnswerer answerer;
  answerer.answerNext(QDialogButtonBox::Close);

  updater.checkForUpdate(true);

  QTRY_COMPARE(answerer.boxes().size(), 1);
  QCOMPARE(answerer.boxes().at(0).title, QStringLiteral("Software update"));
  QCOMPARE(shown->findChild<QLabel *>("ql_result")->text(), QStringLiteral("Update for Zonalyx is available"));
  QCOMPARE(shown->findChild<QLabel *>("ql_newVersion")->text(), QStringLiteral("6.1g4ab"));
  // An automatic check is not reported to the update dialog.
  QCOMPARE(completed.count(), 0);
}

void SoftwareUpdaterTest::failedAutomaticCheckShowsNothing()
{
  setUpdateManifestUrls({m_manifests.missing()});
  SoftwareUpdater updater(std::make_unique<AutoUpdateCheckDialog>());
  QSignalSpy completed(&updater, &SoftwareUpdater::checkComplete);
  ModalBoxAnswerer answerer;
  // No box is expected; this answer is there so that one shown by mistake would be closed and
  // recorded.
  answerer.answerNext(QDialogButtonBox::Close);

  updater.checkForUpdate(true);
  // The manual check can start only after the automatic one has ended.
  runManualCheck(updater, completed);

  QCOMPARE(completed.count(), 1);
  // The manual check reads the same absent file and fails too. Its report is the one counted, as
  // the automatic check sends none.
  QCOMPARE(completed.at(0).at(0).value<SoftwareUpdateResult>().kind, SoftwareUpdateResult::FAILED);
  QVERIFY(answerer.boxes().isEmpty());
}

void SoftwareUpdaterTest::cleanupTestCase()
{
  delete globalSettings;
  globalSettings = nullptr;
}

ZLX_TEST_MAIN(SoftwareUpdaterTest)

#include "softwareupdatertest.moc"
