#include "crashreporting.h"
#include "crashchild.h"
#include "reportingscenarios.h"
#include "reportreader.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <csignal>
#include <sys/stat.h>

namespace {

const QByteArray HINT = "\nYou may want to report the backtrace below along with a description (in English or "
                        "Czech) of what exactly happened to the developers.";
const QByteArray LIVE_MESSAGE =
    "We are sorry, but Zonalyx has encountered an internal error from which it cannot recover." + HINT;
const QByteArray PREVIOUS_MESSAGE = "We are sorry, but it seems that Zonalyx crashed last time it was run." + HINT;
const char REPORT_FILE[] = "Zonalyx_crashDump.txt";
const char MINIDUMP_FILE[] = "Zonalyx_minidump.mdmp";

// What is in place of the crash report file before the crash.
enum Leftover { NOTHING, OLD_REPORT, LINK_TO_OTHER_FILE };

QStringList entriesOf(const QString &directory)
{
  return QDir(directory).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

/* The permission bits of the file itself (a link is not followed), or -1. */
int permissionsOf(const QString &path)
{
  struct stat status = {};
  if (::lstat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
    return -1;
  return static_cast<int>(status.st_mode & 07777);
}

QByteArray readAll(const QString &path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &content, QFile::Permissions permissions)
{
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.setPermissions(permissions);
}

QByteArray testModule() { return QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8(); }

/* The report's shape: header, fenced frames naming the crashing function, module list. */
void verifyReport(const QByteArray &text, const QByteArray &code, const QByteArray &function, bool atFrame0)
{
  const BacktraceReport report = BacktraceReport::parse(text);
  QVERIFY2(report.error.isEmpty(), report.error + "\n" + text);
  QCOMPARE(report.header, "Unhandled exception 0x" + code + "\n");
  QVERIFY(!report.moduleLine("libc.so.6").isEmpty());
  QVERIFY(!report.frames.isEmpty());
  if (function.isEmpty())
    return;
  if (atFrame0) {
    QCOMPARE(report.frames.first().symbol, function);
    QCOMPARE(report.frames.first().module, testModule());
  } else {
    QVERIFY2(std::any_of(report.frames.cbegin(), report.frames.cend(),
                         [&](const ReportFrame &frame) { return frame.symbol == function; }),
             text);
  }
}

} // namespace

class TestCrashReporting : public QObject {
  Q_OBJECT

private slots:
  void fileNamesCarryTheSoftwareName();
  void crashOffGuiThreadIsShownAtOnce_data();
  void crashOffGuiThreadIsShownAtOnce();
  void crashOfGuiThreadIsShownAtNextStart_data();
  void crashOfGuiThreadIsShownAtNextStart();
};

void TestCrashReporting::fileNamesCarryTheSoftwareName()
{
  QCOMPARE(crashReportFileName(), QString::fromLatin1(REPORT_FILE));
  QCOMPARE(miniDumpFileName(), QString::fromLatin1(MINIDUMP_FILE));
}

void TestCrashReporting::crashOffGuiThreadIsShownAtOnce_data()
{
  QTest::addColumn<QByteArray>("scenario");
  QTest::addColumn<QByteArray>("code");
  QTest::addColumn<QByteArray>("function");
  QTest::addColumn<bool>("atFrame0");

  QTest::newRow("protected page") << QByteArray("worker-fault") << QByteArray("c0000005")
                                  << QByteArray("writeToProtectedPage(char volatile*)") << true;
  // QThread catches what run() lets through and terminates after unwinding: the thrower's frame is gone.
  QTest::newRow("uncaught exception") << QByteArray("worker-throw") << QByteArray("e06d7363") << QByteArray() << false;
}

void TestCrashReporting::crashOffGuiThreadIsShownAtOnce()
{
  QFETCH(QByteArray, scenario);
  QFETCH(QByteArray, code);
  QFETCH(QByteArray, function);
  QFETCH(bool, atFrame0);

  QTemporaryDir directory;
  const CrashChild::End end = CrashChild::run(scenario.constData(), directory.path());
  // OK ends the process.
  QVERIFY2(end.killedBy(SIGABRT), end.describe() + "\n" + end.output);
  const QVector<PrintedDialog> dialogs = printedDialogs(end.output);
  QCOMPARE(dialogs.size(), 1);
  QCOMPARE(dialogs[0].title, QByteArray("Crash handler"));
  QCOMPARE(dialogs[0].message, LIVE_MESSAGE);
  verifyReport(dialogs[0].backtrace, code, function, atFrame0);
  if (QTest::currentTestFailed())
    return;

  QCOMPARE(entriesOf(directory.path()), QStringList{MINIDUMP_FILE});
  QCOMPARE(permissionsOf(directory.filePath(MINIDUMP_FILE)), 0600);
}

void TestCrashReporting::crashOfGuiThreadIsShownAtNextStart_data()
{
  QTest::addColumn<QByteArray>("scenario");
  QTest::addColumn<int>("signalFromOutside");
  QTest::addColumn<int>("leftover");
  QTest::addColumn<QByteArray>("function");

  const QByteArray protectedWrite = "writeToProtectedPage(char volatile*)";
  QTest::newRow("fault in a slot") << QByteArray("gui-fault") << 0 << int(NOTHING) << protectedWrite;
  QTest::newRow("SIGSEGV sent to an idle program") << QByteArray("gui-idle") << SIGSEGV << int(NOTHING) << QByteArray();
  QTest::newRow("over an old readable report") << QByteArray("gui-fault") << 0 << int(OLD_REPORT) << protectedWrite;
  QTest::newRow("over a link to another file")
      << QByteArray("gui-fault") << 0 << int(LINK_TO_OTHER_FILE) << protectedWrite;
}

void TestCrashReporting::crashOfGuiThreadIsShownAtNextStart()
{
  QFETCH(QByteArray, scenario);
  QFETCH(int, signalFromOutside);
  QFETCH(int, leftover);
  QFETCH(QByteArray, function);

  QTemporaryDir directory;
  const QString reportPath = directory.filePath(REPORT_FILE);
  const QString otherPath = directory.filePath(QStringLiteral("other.txt"));
  const QByteArray otherContent = "not a crash report\n";
  if (leftover == OLD_REPORT)
    QVERIFY(writeFile(reportPath, "old report\n", QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
  if (leftover == LINK_TO_OTHER_FILE) {
    QVERIFY(writeFile(otherPath, otherContent, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    QVERIFY(QFile::link(otherPath, reportPath));
  }

  const CrashChild::End crash = CrashChild::run(scenario.constData(), directory.path(), signalFromOutside);
  QVERIFY2(crash.killedBy(SIGSEGV), crash.describe() + "\n" + crash.output);
  QVERIFY(printedDialogs(crash.output).isEmpty());
  QCOMPARE(permissionsOf(reportPath), 0600);
  const QByteArray saved = readAll(reportPath);
  verifyReport(saved, "c0000005", function, true);
  if (QTest::currentTestFailed())
    return;
  if (leftover == LINK_TO_OTHER_FILE)
    QCOMPARE(readAll(otherPath), otherContent);

  const CrashChild::End next = CrashChild::run("previous", directory.path());
  QVERIFY2(next.exitedWith(0), next.describe());
  const QVector<PrintedDialog> dialogs = printedDialogs(next.output);
  QCOMPARE(dialogs.size(), 1);
  QCOMPARE(dialogs[0].title, QByteArray("Crash handler"));
  QCOMPARE(dialogs[0].message, PREVIOUS_MESSAGE);
  QCOMPARE(dialogs[0].backtrace, saved);
  QVERIFY(next.output.endsWith(CHECKED_LINE));
  QVERIFY(!QFileInfo::exists(reportPath));

  const CrashChild::End after = CrashChild::run("previous", directory.path());
  QVERIFY2(after.exitedWith(0), after.describe());
  QCOMPARE(after.output, QByteArray(CHECKED_LINE));
}

int main(int argc, char **argv)
{
  if (const char *scenario = CrashChild::scenarioArgument(argc, argv))
    return runReportingScenario(argc, argv, scenario);
  CrashChild::disableCoreFiles();
  return TestSupport::run<TestCrashReporting>(argc, argv, "C");
}

#include "crashreportingtest.moc"
