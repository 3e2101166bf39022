/*
 * Runs updateCheck() on manifests written to local files and on locations that cannot be read, and
 * checks the returned code together with every byte or field of the result record that matters.
 * Manifests are built as JSON objects, stored by writeManifest() in a temporary folder and passed
 * on as file URLs. A performed check may leave a link in the record that has to be released, while
 * a failed one must leave the record zeroed. No row needs a reachable server.
 */
#include <cstring>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <libQORVETUpdateCheck/updatecheck.h>

#include <libQORVETUpdateCheck/updatecheckcode.h>

namespace {

using namespace QORVET::UpdateCheck;

// Codes below this value belong to performed checks, which include one that finds no release for
// the software. From here on they are failures, and the network ones fill the range from 0x300 to
// 0x3FF, both ends included.
constexpr int FIRST_FAILURE = 0x200;
constexpr int FIRST_NETWORK_FAILURE = 0x300;
constexpr int LAST_NETWORK_FAILURE = 0x3FF;

// Name and revision go into fields of fixed size: a shorter text is padded by the zeros of the
// memset, one that fills its field has no terminator, and a longer one is cut.
UpdateCheckSoftwareInfo software(const QByteArray &name, const int32_t major, const int32_t minor,
                                 const QByteArray &revision)
{
  UpdateCheckSoftwareInfo info;
  std::memset(&info, 0, sizeof(info));
  std::memcpy(info.name, name.constData(), qMin<size_t>(name.size(), sizeof(info.name)));
  info.versionMajor = major;
  info.versionMinor = minor;
  std::memcpy(info.revision, revision.constData(), qMin<size_t>(revision.size(), sizeof(info.revision)));
  return info;
}

// Version 6.0 with revision g3 is the reference point that the manifests are chosen around.
UpdateCheckSoftwareInfo installed() { return software("Zonalyx", 6, 0, "g3"); }

QJsonObject release(const QString &name, const int major, const int minor, const QString &revision, const int severity,
                    const QString &link)
{
  return QJsonObject{{"name", name},         {"major", major},       {"minor", minor},
                     {"revision", revision}, {"severity", severity}, {"link", link}};
}

QJsonObject zonalyxRelease(const int major, const int minor, const QString &revision, const int severity = 0)
{
  return release("Zonalyx", major, minor, revision, severity, "https://zonalyx.invalid/get");
}

QByteArray json(const QJsonObject &object) { return QJsonDocument(object).toJson(); }

// Compares the raw bytes, padding between the fields included, so the whole record must have been
// zeroed and not just each field.
bool isRecordEmpty(const UpdateCheckResult &result)
{
  UpdateCheckResult empty;
  std::memset(&empty, 0, sizeof(empty));
  return std::memcmp(&result, &empty, sizeof(result)) == 0;
}

// Releases the record when the scope ends, as every caller of a performed check must.
struct HeldResult {
  UpdateCheckResult record;
  // The fill makes any field that updateCheck() leaves unwritten stand out. It also means that the
  // call must set the link on every path, since the destructor passes the record on for release.
  HeldResult() { std::memset(&record, 0xA5, sizeof(record)); }
  ~HeldResult() { updateCheckReleaseResult(&record); }
};

} // namespace

class UpdateCheckTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();

  void performedCheck_data();
  void performedCheck();
  void failedCheck_data();
  void failedCheck();
  void networkLocationsFailAtOnce_data();
  void networkLocationsFailAtOnce();
  void refusesMissingArguments();
  void releaseFreesTheLink();

private:
  QByteArray writeManifest(const QString &fileName, const QByteArray &contents);

  // One folder serves all tests, so a manifest written under a used name replaces the earlier one.
  // The folder is removed together with this object.
  QTemporaryDir m_dir;
};

// QTest runs this before the other tests and skips them if it fails.
void UpdateCheckTest::initTestCase() { QVERIFY(m_dir.isValid()); }

QByteArray UpdateCheckTest::writeManifest(const QString &fileName, const QByteArray &contents)
{
  // Opening for writing truncates an older file. The destructor flushes and closes the file on
  // return, so the contents are complete before the URL is used.
  QFile file(m_dir.filePath(fileName));
  if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
    qFatal("Cannot write the manifest %s", qPrintable(file.fileName()));
  // Encoding matters for names such as "not JSON.json", whose space becomes %20 in the URL.
  return QUrl::fromLocalFile(file.fileName()).toEncoded();
}

void UpdateCheckTest::performedCheck_data()
{
  QTest::addColumn<QByteArray>("manifest");
  QTest::addColumn<QByteArray>("installedName");
  QTest::addColumn<int>("code");
  QTest::addColumn<int>("status");
  QTest::addColumn<int>("major");
  QTest::addColumn<int>("minor");
  QTest::addColumn<QByteArray>("revision"); // all four bytes of the record
  QTest::addColumn<QByteArray>("link");     // null: no link

  const QByteArray zonalyx("Zonalyx");
  // A default QByteArray is null, which performedCheck() tells apart from an empty one to expect
  // no link at all.
  const QByteArray noLink;
  const QByteArray link("https://zonalyx.invalid/get");

  // Status 2, 3, 4 follow the severity; a four-character revision fills the field without a terminator.
  QTest::newRow("newer minor, severity 0")
      << json(zonalyxRelease(6, 1, "g4ab", 0)) << zonalyx << int(OK) << 2 << 6 << 1 << QByteArray("g4ab") << link;
  // The length is given because a QByteArray made from the literal alone would end at the first
  // zero.
  QTest::newRow("newer major, severity 1")
      << json(zonalyxRelease(7, 0, "g1", 1)) << zonalyx << int(OK) << 3 << 7 << 0 << QByteArray("g1\0\0", 4) << link;
  // With 6.0 on both sides, a revision other than g3 is enough to report an update.
  QTest::newRow("same version, other revision, severity 2")
      << json(zonalyxRelease(6, 0, "g5", 2)) << zonalyx << int(OK) << 4 << 6 << 0 << QByteArray("g5\0\0", 4) << link;
  QTest::newRow("newer version without a revision")
      << json(zonalyxRelease(6, 2, "")) << zonalyx << int(OK) << 2 << 6 << 2 << QByteArray(4, '\0') << link;

  // Status 1 means that there is nothing newer. The record still carries the version of the
  // release, but not the link, although the manifest has one.
  QTest::newRow("installed version") << json(zonalyxRelease(6, 0, "g3")) << zonalyx << int(OK) << 1 << 6 << 0
                                     << QByteArray("g3\0\0", 4) << noLink;
  QTest::newRow("older minor") << json(zonalyxRelease(5, 9, "g9")) << zonalyx << int(OK) << 1 << 5 << 9
                               << QByteArray("g9\0\0", 4) << noLink;
  // The major number decides before the minor one.
  QTest::newRow("older major, higher minor")
      << json(zonalyxRelease(5, 10, "g3")) << zonalyx << int(OK) << 1 << 5 << 10 << QByteArray("g3\0\0", 4) << noLink;

  // A release for another name leaves version and status at zero, even though 9.0 is higher than
  // 6.0.
  QTest::newRow("other software") << json(release("Elsewhere", 9, 0, "g1", 2, "https://elsewhere.invalid")) << zonalyx
                                  << int(NO_RELEASE) << 0 << 0 << 0 << QByteArray(4, '\0') << noLink;
  QTest::newRow("name compared in its letter case")
      << json(release("zonalyx", 9, 0, "g1", 2, "https://zonalyx.invalid")) << zonalyx << int(NO_RELEASE) << 0 << 0 << 0
      << QByteArray(4, '\0') << noLink;

  // A name of all 32 bytes has no terminator; nothing beyond it may be read as part of it.
  const QByteArray longName(32, 'Z');
  QTest::newRow("32-byte name") << json(release(QString::fromLatin1(longName), 6, 1, "g1", 0,
                                                "https://zonalyx.invalid/get"))
                                << longName << int(OK) << 2 << 6 << 1 << QByteArray("g1\0\0", 4) << link;

  const QString oddLink = QString::fromUtf8("https://zonalyx.invalid/get?a=1&b=<č>");
  // The link must come back byte for byte: "č" stays two UTF-8 bytes and is not percent-encoded.
  QTest::newRow("link kept as UTF-8") << json(release("Zonalyx", 6, 1, "g1", 0, oddLink)) << zonalyx << int(OK) << 2
                                      << 6 << 1 << QByteArray("g1\0\0", 4) << oddLink.toUtf8();
}

void UpdateCheckTest::performedCheck()
{
  QFETCH(QByteArray, manifest);
  QFETCH(QByteArray, installedName);
  QFETCH(int, code);
  QFETCH(int, status);
  QFETCH(int, major);
  QFETCH(int, minor);
  QFETCH(QByteArray, revision);
  QFETCH(QByteArray, link);

  // The file is written when the row runs, so all rows can share one name.
  const QByteArray url = writeManifest("manifest.json", manifest);
  const UpdateCheckSoftwareInfo info = software(installedName, 6, 0, "g3");
  // A failed QCOMPARE returns from the test early; the destructor releases the link on that path
  // too.
  HeldResult result;

  const int returned = updateCheck(url.constData(), &info, &result.record, 0);

  QCOMPARE(returned, code);
  QVERIFY(returned < FIRST_FAILURE);
  QCOMPARE(result.record.status, status);
  QCOMPARE(result.record.versionMajor, major);
  QCOMPARE(result.record.versionMinor, minor);
  // Copied with an explicit length, since a revision of four characters has no terminator.
  QCOMPARE(QByteArray(result.record.revision, 4), revision);
  if (link.isNull())
    QVERIFY(result.record.downloadLink == nullptr);
  else
    QCOMPARE(QByteArray(result.record.downloadLink), link);
}

void UpdateCheckTest::failedCheck_data()
{
  QTest::addColumn<QByteArray>("url");
  QTest::addColumn<int>("code");

  // All rows are prepared before the first one runs, so each needs a file of its own, named after
  // the row.
  const auto malformed = [this](const char *name, const QByteArray &contents) {
    QTest::newRow(name) << writeManifest(QString::fromLatin1(name) + ".json", contents) << int(E_MANIFEST_MALFORMED);
  };
  // Each of these is a valid release with a single field spoiled, so that the failure can only
  // come from that field.
  QJsonObject noLink = zonalyxRelease(6, 1, "g1");
  noLink.remove("link");
  QJsonObject textMajor = zonalyxRelease(6, 1, "g1");
  textMajor["major"] = "6";

  QTest::newRow("missing file") << QUrl::fromLocalFile(m_dir.filePath("absent.json")).toEncoded()
                                << int(E_MANIFEST_NOT_FOUND);
  QTest::newRow("empty file path") << QByteArray("file:") << int(E_MANIFEST_NOT_FOUND);
  // The folder exists, so the expected code differs from the one for a missing file.
  QTest::newRow("folder") << QUrl::fromLocalFile(m_dir.path()).toEncoded() << int(E_MANIFEST_UNREADABLE);
  malformed("not JSON", "name=Zonalyx");
  malformed("empty", "");
  malformed("array", "[]");
  malformed("missing field", json(noLink));
  malformed("major as text", json(textMajor));
  malformed("negative major", json(zonalyxRelease(-1, 0, "g1")));
  malformed("fractional minor", "{\"name\":\"Zonalyx\",\"major\":6,\"minor\":0.5,\"revision\":\"g1\",\"severity\":0,"
                                "\"link\":\"\"}");
  // The number is 2^32. Cut down to 32 bits it would become 0 and pass for a valid minor version.
  malformed("minor beyond int32", "{\"name\":\"Zonalyx\",\"major\":6,\"minor\":4294967296,\"revision\":\"g1\","
                                  "\"severity\":0,\"link\":\"\"}");
  // Severities 0, 1 and 2 give status 2, 3 and 4, so 3 is the first value out of range.
  malformed("severity 3", json(zonalyxRelease(6, 1, "g1", 3)));
  // One character more than the four bytes of the revision field; it must be refused, not
  // shortened.
  malformed("five-character revision", json(zonalyxRelease(6, 1, "g1234")));
  malformed("revision beyond Latin-1", json(zonalyxRelease(6, 1, QString::fromUtf8("g€"))));
  // The length of 3 keeps the zero in the string. The literal is split because "\01" would be read
  // as a single octal escape.
  malformed("revision with a zero", json(zonalyxRelease(6, 1,
                                                        QString::fromLatin1("g\0"
                                                                            "1",
                                                                            3))));

  QTest::newRow("unknown scheme") << QByteArray("ftp://zonalyx.invalid/qupd_manifest.json")
                                  << int(E_UNSUPPORTED_LOCATION);
  QTest::newRow("no scheme") << QByteArray("qupd_manifest.json") << int(E_UNSUPPORTED_LOCATION);
  QTest::newRow("empty") << QByteArray("") << int(E_UNSUPPORTED_LOCATION);
  // Brackets enclose an IPv6 address in a URL, and "zz" is none, so QUrl cannot parse this one.
  QTest::newRow("invalid URL") << QByteArray("file://[zz]/x") << int(E_UNSUPPORTED_LOCATION);
}

void UpdateCheckTest::failedCheck()
{
  QFETCH(QByteArray, url);
  QFETCH(int, code);

  const UpdateCheckSoftwareInfo info = installed();
  UpdateCheckResult result;
  // With the record filled beforehand, the check for an empty one proves that the call itself
  // cleared it.
  std::memset(&result, 0xA5, sizeof(result));

  const int returned = updateCheck(url.constData(), &info, &result, 0);

  QCOMPARE(returned, code);
  QVERIFY(returned >= FIRST_FAILURE);
  // Failures with local or unsupported locations must stay out of the range kept for the network.
  QVERIFY(returned < FIRST_NETWORK_FAILURE || returned > LAST_NETWORK_FAILURE);
  // A failure leaves nothing to release, so the caller may drop the record as it is.
  QVERIFY(isRecordEmpty(result));
  // Comparing with the text given for -1 makes sure that the returned code has a text of its own.
  QVERIFY(qstrcmp(updateCheckErrorToString(returned), updateCheckErrorToString(-1)) != 0);
}

void UpdateCheckTest::networkLocationsFailAtOnce_data()
{
  QTest::addColumn<QByteArray>("url");

  // Names under .invalid are reserved and never resolve, so these rows behave alike with or
  // without a network connection.
  QTest::newRow("https") << QByteArray("https://updates.zonalyx.invalid/qorvet/download/public/qupd_manifest.json");
  QTest::newRow("http") << QByteArray("http://zonalyx.invalid/qorvet/qupd_manifest.json");
  // URL schemes ignore letter case, so this must fail as a network location and not as an
  // unsupported one.
  QTest::newRow("scheme in capitals") << QByteArray("HTTPS://zonalyx.invalid/qorvet/qupd_manifest.json");
}

void UpdateCheckTest::networkLocationsFailAtOnce()
{
  QFETCH(QByteArray, url);

  const UpdateCheckSoftwareInfo info = installed();
  UpdateCheckResult result;
  std::memset(&result, 0xA5, sizeof(result));

  const int returned = updateCheck(url.constData(), &info, &result, 0);

  // Any code of the range will do, since the cause may vary with the machine. The message shows it
  // in hexadecimal, like the limits.
  QVERIFY2(returned >= FIRST_NETWORK_FAILURE && returned <= LAST_NETWORK_FAILURE,
           qPrintable(QString::number(returned, 16)));
  QVERIFY(isRecordEmpty(result));
  QVERIFY(qstrcmp(updateCheckErrorToString(returned), updateCheckErrorToString(-1)) != 0);
}

void UpdateCheckTest::refusesMissingArguments()
{
  const QByteArray url = writeManifest("newer.json", json(zonalyxRelease(6, 1, "g1")));
  const UpdateCheckSoftwareInfo info = installed();
  UpdateCheckResult result;

  // Each of the four calls has exactly one bad argument: the URL, the software, the record, and
  // last a value other than 0.
  QCOMPARE(updateCheck(nullptr, &info, &result, 0), int(E_INVALID_ARGUMENT));
  QCOMPARE(updateCheck(url.constData(), nullptr, &result, 0), int(E_INVALID_ARGUMENT));
  QCOMPARE(updateCheck(url.constData(), &info, nullptr, 0), int(E_INVALID_ARGUMENT));
  QCOMPARE(updateCheck(url.constData(), &info, &result, 1), int(E_INVALID_ARGUMENT));
  // The record was not initialized above, so this holds only if the refusing calls cleared it.
  QVERIFY(isRecordEmpty(result));
}

void UpdateCheckTest::releaseFreesTheLink()
{
  const QByteArray url = writeManifest("newer.json", json(zonalyxRelease(6, 1, "g1")));
  const UpdateCheckSoftwareInfo info = installed();
  UpdateCheckResult result;

  // A leaked link shows in the sanitizer build's leak check.
  QCOMPARE(updateCheck(url.constData(), &info, &result, 0), int(OK));
  QVERIFY(result.downloadLink != nullptr);
  updateCheckReleaseResult(&result);
  // Release also resets the pointer, which is what makes the repeated call below possible.
  QVERIFY(result.downloadLink == nullptr);

  // Neither a record that was already released nor a null pointer may do harm.
  updateCheckReleaseResult(&result);
  updateCheckReleaseResult(nullptr);
}

// A QCoreApplication is enough here, so the test runs without a display.
QTEST_GUILESS_MAIN(UpdateCheckTest)

#include "updatechecktest.moc"
