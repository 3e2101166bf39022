/*
 * Checks which manifest location a SoftwareUpdateWorker takes its answer from and what it reports.
 * check_data() writes the manifests and pairs lists of their URLs with expected results; check()
 * gives a list to a worker, calls process() and reads the checkComplete signal. Library error
 * texts are not spelled out: libraryText() asks the update library about the same URL, so the
 * worker must pass the library's text on unchanged. The folder of m_manifests outlives the rows,
 * which hold just URLs into it.
 */
#include "softwareupdateworker.h"
#include "softwareupdateresult.h"

#include "manifestfiles.h"
#include "testmain.h"

#include <QSignalSpy>

#include <libQORVETUpdateCheck/updatecheck.h>

namespace {

// Names under .invalid are reserved and do not resolve, so both addresses serve as unreachable
// services.
const QUrl PRIMARY_SERVICE("https://updates.zonalyx.invalid/qorvet/download/public/qupd_manifest.json");
const QUrl SECONDARY_SERVICE("https://zonalyx.invalid/qorvet/qupd_manifest.json");

// The update library's own text for what it answers at \p url.
QString libraryText(const QUrl &url)
{
  // Empty braces zero the structures, so fields not set here have a defined value when the library
  // reads them.
  UpdateCheckSoftwareInfo software{};
  qstrcpy(software.name, "Zonalyx");
  UpdateCheckResult result{};
  const int code = updateCheck(url.toEncoded().constData(), &software, &result, 0);
  // The result can be released before the text is fetched, since the text is looked up by the code
  // alone.
  updateCheckReleaseResult(&result);
  return QString::fromUtf8(updateCheckErrorToString(code));
}

} // namespace

// One check over a list of manifest locations, run on the test's thread; the result's fields
// are compared one by one.
class SoftwareUpdateWorkerTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void check_data();
  void check();
  void emptyListIsAnError();

private:
  ManifestFiles m_manifests;
};

void SoftwareUpdateWorkerTest::initTestCase()
{
  // As start-up registers it for the queued signals.
  qRegisterMetaType<SoftwareUpdateResult>("SoftwareUpdateResult");
}

void SoftwareUpdateWorkerTest::check_data()
{
  QTest::addColumn<QList<QUrl>>("urls");
  QTest::addColumn<bool>("automatic");
  QTest::addColumn<int>("kind");
  QTest::addColumn<bool>("updateAvailable");
  QTest::addColumn<QString>("errorText");
  QTest::addColumn<int>("major");
  QTest::addColumn<int>("minor");
  QTest::addColumn<QString>("revision");
  QTest::addColumn<int>("severity");
  QTest::addColumn<QString>("link");

  // The link ends in a letter outside ASCII, to show that the text survives the way from the JSON
  // file into the result.
  const QUrl newer = m_manifests.write("newer.json", ManifestFiles::release(6, 1, "g4ab", 1, "https://z.invalid/ž"));
  const QUrl critical = m_manifests.write("critical.json", ManifestFiles::release(6, 0, "g5", 2));
  const QUrl current = m_manifests.write("current.json", ManifestFiles::release(6, 0, "g3"));
  QJsonObject otherSoftware = ManifestFiles::release(9, 0, "g1");
  otherSoftware["name"] = "Elsewhere";
  const QUrl other = m_manifests.write("other.json", otherSoftware);
  // The closing brace is left out, so this is not valid JSON.
  const QUrl malformed = m_manifests.write("malformed.json", QByteArray("{\"name\": \"Zonalyx\""));
  const QUrl missing = m_manifests.missing();

  const QString noText;
  const QString noLink;

  // The first address cannot be reached, so the second is asked and its 6.1g4ab is what the result
  // holds.
  QTest::newRow("unreachable service, then a newer release")
      << QList<QUrl>{PRIMARY_SERVICE, newer} << false << int(SoftwareUpdateResult::CHECKED) << true << noText << 6 << 1
      << "g4ab" << 1 << QString::fromUtf8("https://z.invalid/ž");
  QTest::newRow("critical update, short revision")
      << QList<QUrl>{critical} << true << int(SoftwareUpdateResult::CHECKED) << true << noText << 6 << 0 << "g5" << 2
      << "https://zonalyx.invalid/get";
  // The first location answers with 6.0g3, the installed version, and that ends the check: 6.1 in
  // the second manifest is not reported and the version fields stay at zero.
  QTest::newRow("up to date") << QList<QUrl>{current, newer} << true << int(SoftwareUpdateResult::CHECKED) << false
                              << noText << 0 << 0 << QString() << 0 << noLink;
  QTest::newRow("other software") << QList<QUrl>{other} << false << int(SoftwareUpdateResult::NO_DATA) << false
                                  << libraryText(other) << 0 << 0 << QString() << 0 << noLink;
  // Only an unreachable service lets the next location be tried.
  QTest::newRow("missing file stops the attempts")
      << QList<QUrl>{missing, newer} << false << int(SoftwareUpdateResult::FAILED) << false << libraryText(missing) << 0
      << 0 << QString() << 0 << noLink;
  QTest::newRow("malformed manifest") << QList<QUrl>{malformed} << true << int(SoftwareUpdateResult::FAILED) << false
                                      << libraryText(malformed) << 0 << 0 << QString() << 0 << noLink;
  QTest::newRow("both services unreachable")
      << QList<QUrl>{PRIMARY_SERVICE, SECONDARY_SERVICE} << false << int(SoftwareUpdateResult::NETWORK_ERROR) << false
      << libraryText(SECONDARY_SERVICE) << 0 << 0 << QString() << 0 << noLink;
}

void SoftwareUpdateWorkerTest::check()
{
  QFETCH(QList<QUrl>, urls);
  QFETCH(bool, automatic);
  QFETCH(int, kind);
  QFETCH(bool, updateAvailable);
  QFETCH(QString, errorText);
  QFETCH(int, major);
  QFETCH(int, minor);
  QFETCH(QString, revision);
  QFETCH(int, severity);
  QFETCH(QString, link);

  SoftwareUpdateWorker worker(automatic, urls);
  QSignalSpy completed(&worker, &SoftwareUpdateWorker::checkComplete);
  QSignalSpy finished(&worker, &SoftwareUpdateWorker::finished);
  // process() is called directly and does the check before it returns, so the signals are counted
  // without waiting.
  worker.process();

  QCOMPARE(completed.count(), 1);
  QCOMPARE(finished.count(), 1);
  QCOMPARE(completed.at(0).at(0).toBool(), automatic);
  const auto result = completed.at(0).at(1).value<SoftwareUpdateResult>();
  QCOMPARE(int(result.kind), kind);
  QCOMPARE(result.updateAvailable, updateAvailable);
  QCOMPARE(result.errorText, errorText);
  QCOMPARE(result.versionMajor, major);
  QCOMPARE(result.versionMinor, minor);
  QCOMPARE(result.revision, revision);
  QCOMPARE(result.severity, severity);
  QCOMPARE(result.downloadLink, link);
}

void SoftwareUpdateWorkerTest::emptyListIsAnError()
{
  // With no location there is nothing to ask, and the worker must still report a failure with some
  // text; the wording is left open.
  SoftwareUpdateWorker worker(false, {});
  QSignalSpy completed(&worker, &SoftwareUpdateWorker::checkComplete);
  worker.process();

  QCOMPARE(completed.count(), 1);
  const auto result = completed.at(0).at(1).value<SoftwareUpdateResult>();
  QCOMPARE(result.kind, SoftwareUpdateResult::FAILED);
  QVERIFY(!result.errorText.isEmpty());
}

ZLX_TEST_MAIN(SoftwareUpdateWorkerTest)

#include "softwareupdateworkertest.moc"
