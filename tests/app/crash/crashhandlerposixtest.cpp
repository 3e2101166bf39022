#include "crashchild.h"
#include "handlerscenarios.h"
#include "reportreader.h"
#include "testmain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <sys/stat.h>
#include <sys/ucontext.h>

namespace {

// How a row's frames must name the crashing function.
enum FrameCheck { NAMED_AT_FRAME_0, NAMED_IN_SOME_FRAME, ADDRESS_AT_FRAME_0, NOT_CHECKED };

QStringList entriesOf(const QTemporaryDir &directory)
{
  return QDir(directory.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

int permissionsOf(const QString &path)
{
  struct stat status = {};
  if (::stat(QFile::encodeName(path).constData(), &status) != 0)
    return -1;
  return static_cast<int>(status.st_mode & 07777);
}

QByteArray readAll(const QString &path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray testModule() { return QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8(); }

} // namespace

class TestCrashHandlerPosix : public QObject {
  Q_OBJECT

private slots:
  void faultIsReportedWithBacktraceAndMiniDump_data();
  void faultIsReportedWithBacktraceAndMiniDump();
  void pureVirtualCallIsReportedWithoutBacktrace();
  void breakpointTrapIsLeftAlone();
  void deepStackShowsFrames0To127();
  void eachReportHoldsOnlyItsOwnCrash();
  void secondCrashKeepsFirstMiniDump();
  void secondCreateKeepsTheInstalledHandler();
  void uninstallGivesUpOnStuckHandlerThread();
};

void TestCrashHandlerPosix::faultIsReportedWithBacktraceAndMiniDump_data()
{
  QTest::addColumn<QByteArray>("scenario");
  QTest::addColumn<int>("signalFromOutside");
  QTest::addColumn<int>("endSignal");
  QTest::addColumn<QByteArray>("code");
  QTest::addColumn<int>("signalInDump");
  QTest::addColumn<bool>("mainThread");
  QTest::addColumn<int>("frameCheck");
  QTest::addColumn<QByteArray>("function");

  const QByteArray protectedWrite = "writeToProtectedPage(char volatile*)";
  QTest::newRow("protected page, GUI thread") << QByteArray("segv-main") << 0 << SIGSEGV << QByteArray("c0000005")
                                              << SIGSEGV << true << int(NAMED_AT_FRAME_0) << protectedWrite;
  QTest::newRow("protected page, worker thread") << QByteArray("segv-worker") << 0 << SIGSEGV << QByteArray("c0000005")
                                                 << SIGSEGV << false << int(NAMED_AT_FRAME_0) << protectedWrite;
  QTest::newRow("beyond end of file") << QByteArray("bus-main") << 0 << SIGBUS << QByteArray("c0000006") << SIGBUS
                                      << true << int(NAMED_AT_FRAME_0)
                                      << QByteArray("touchBeyondEndOfFile(char volatile*)");
  QTest::newRow("integer division by zero") << QByteArray("fpe-main") << 0 << SIGFPE << QByteArray("c0000094") << SIGFPE
                                            << true << int(NAMED_AT_FRAME_0) << QByteArray("divideByZero(int)");
  QTest::newRow("illegal instruction") << QByteArray("ill-main") << 0 << SIGILL << QByteArray("c000001d") << SIGILL
                                       << true << int(NAMED_AT_FRAME_0) << QByteArray("executeIllegalInstruction()");
  QTest::newRow("SIGSEGV sent to an idle process")
      << QByteArray("idle-main") << SIGSEGV << SIGSEGV << QByteArray("c0000005") << SIGSEGV << true << int(NOT_CHECKED)
      << QByteArray();
  // A local function is not in the dynamic symbol table; the exported symbol below it is not its name.
  QTest::newRow("unexported function") << QByteArray("hidden-main") << 0 << SIGSEGV << QByteArray("c0000005") << SIGSEGV
                                       << true << int(ADDRESS_AT_FRAME_0) << QByteArray();
  QTest::newRow("uncaught exception, GUI thread")
      << QByteArray("throw-main") << 0 << SIGABRT << QByteArray("e06d7363") << 0 << true << int(NAMED_IN_SOME_FRAME)
      << QByteArray("throwUncaught()");
  QTest::newRow("uncaught exception, worker thread")
      << QByteArray("throw-worker") << 0 << SIGABRT << QByteArray("e06d7363") << 0 << false << int(NAMED_IN_SOME_FRAME)
      << QByteArray("throwUncaught()");
}

void TestCrashHandlerPosix::faultIsReportedWithBacktraceAndMiniDump()
{
  QFETCH(QByteArray, scenario);
  QFETCH(int, signalFromOutside);
  QFETCH(int, endSignal);
  QFETCH(QByteArray, code);
  QFETCH(int, signalInDump);
  QFETCH(bool, mainThread);
  QFETCH(int, frameCheck);
  QFETCH(QByteArray, function);

  QTemporaryDir directory;
  const CrashChild::End end = CrashChild::run(scenario.constData(), directory.path(), signalFromOutside);
  QVERIFY2(end.killedBy(endSignal), end.describe());

  const QVector<PrintedReport> reports = printedReports(end.output);
  QCOMPARE(reports.size(), 1);
  QCOMPARE(reports[0].mainThread, mainThread);
  const BacktraceReport report = BacktraceReport::parse(reports[0].text);
  QVERIFY2(report.error.isEmpty(), report.error + "\n" + reports[0].text);
  QCOMPARE(report.header, "Unhandled exception 0x" + code + "\n");
  QVERIFY(!report.frames.isEmpty());
  QVERIFY(!report.moduleLine("libc.so.6").isEmpty());
  QVERIFY(report.moduleLines.first().startsWith(testModule() + " 0x"));

  const ReportFrame &top = report.frames.first();
  switch (frameCheck) {
  case NAMED_AT_FRAME_0:
    QCOMPARE(top.symbol, function);
    QCOMPARE(top.module, testModule());
    break;
  case NAMED_IN_SOME_FRAME:
    QVERIFY2(std::any_of(report.frames.cbegin(), report.frames.cend(),
                         [&](const ReportFrame &frame) { return frame.symbol == function; }),
             reports[0].text);
    break;
  case ADDRESS_AT_FRAME_0:
    QCOMPARE(top.symbol, "0x" + QByteArray::number(top.programCounter, 16).rightJustified(8, '0'));
    QCOMPARE(top.module, testModule());
    break;
  }

  QCOMPARE(entriesOf(directory), QStringList{SCENARIO_MINIDUMP});
  const QString dumpPath = directory.filePath(SCENARIO_MINIDUMP);
  QCOMPARE(permissionsOf(dumpPath), 0600);
  const MiniDumpFile dump = MiniDumpFile::read(dumpPath);
  QVERIFY2(dump.error.isEmpty(), dump.error);
  QCOMPARE(dump.crashField(0), 0u);
  QCOMPARE(QByteArray::number(dump.crashField(1), 16), code);
  QCOMPARE(int(dump.crashField(2)), signalInDump);
  QCOMPARE(dump.sections.value("REGS").size(), int(sizeof(gregset_t)));
  if (signalInDump != 0)
    QCOMPARE(dump.reg(REG_RIP), top.programCounter);
  const QByteArray stack = dump.sections.value("STCK");
  QVERIFY(stack.size() > 8);
  quint64 stackStart = 0;
  std::memcpy(&stackStart, stack.constData(), sizeof stackStart);
  QVERIFY(dump.reg(REG_RSP) >= stackStart);
  QVERIFY(dump.reg(REG_RSP) < stackStart + quint64(stack.size() - 8));
  QVERIFY(dump.sections.value("MAPS").contains("libc.so.6"));
}

void TestCrashHandlerPosix::pureVirtualCallIsReportedWithoutBacktrace()
{
  QTemporaryDir directory;
  const CrashChild::End end = CrashChild::run("pure-main", directory.path());
  QVERIFY2(end.killedBy(SIGABRT), end.describe());
  const QVector<PrintedReport> reports = printedReports(end.output);
  QCOMPARE(reports.size(), 1);
  QCOMPARE(reports[0].text, QByteArray("Pure virual function call\n"));

  const MiniDumpFile dump = MiniDumpFile::read(directory.filePath(SCENARIO_MINIDUMP));
  QVERIFY2(dump.error.isEmpty(), dump.error);
  QCOMPARE(dump.crashField(0), 1u);
  QVERIFY(!dump.sections.contains("REGS"));
  QVERIFY(!dump.sections.contains("STCK"));
}

void TestCrashHandlerPosix::breakpointTrapIsLeftAlone()
{
  QTemporaryDir directory;
  const CrashChild::End end = CrashChild::run("trap-main", directory.path());
  QVERIFY2(end.killedBy(SIGTRAP), end.describe());
  QCOMPARE(end.output, QByteArray());
  QCOMPARE(entriesOf(directory), QStringList());
}

void TestCrashHandlerPosix::deepStackShowsFrames0To127()
{
  QTemporaryDir directory;
  const CrashChild::End end = CrashChild::run("deep-main", directory.path());
  QVERIFY2(end.killedBy(SIGSEGV), end.describe());
  const QVector<PrintedReport> reports = printedReports(end.output);
  QCOMPARE(reports.size(), 1);
  const BacktraceReport report = BacktraceReport::parse(reports[0].text);
  QVERIFY2(report.error.isEmpty(), report.error);
  // 200 nested calls: the 128 frames shown are all the innermost ones.
  QCOMPARE(report.frames.size(), 128);
  for (const ReportFrame &frame : report.frames)
    QCOMPARE(frame.symbol, QByteArray("recurseThenCrash(int, char volatile*)"));
}

void TestCrashHandlerPosix::eachReportHoldsOnlyItsOwnCrash()
{
  QTemporaryDir directory;
  const CrashChild::End end = CrashChild::run("invalid-then-segv", directory.path());
  QVERIFY2(end.killedBy(SIGSEGV), end.describe());
  const QVector<PrintedReport> reports = printedReports(end.output);
  QCOMPARE(reports.size(), 3);
  QCOMPARE(reports[0].text, QByteArray("Invalid parameter\n"));
  QVERIFY(reports[0].mainThread);
  QCOMPARE(reports[1].text, QByteArray("Invalid parameter\n"));
  QVERIFY(!reports[1].mainThread);
  QVERIFY(reports[2].text.startsWith("Unhandled exception 0xc0000005\n```\n"));
  QVERIFY(!reports[2].text.contains("Invalid parameter"));
  QVERIFY(reports[2].mainThread);
  // The first report made the minidump.
  QCOMPARE(MiniDumpFile::read(directory.filePath(SCENARIO_MINIDUMP)).crashField(0), 2u);
}

void TestCrashHandlerPosix::secondCrashKeepsFirstMiniDump()
{
  QTemporaryDir directory;
  QVERIFY(CrashChild::run("segv-main", directory.path()).killedBy(SIGSEGV));
  const QByteArray first = readAll(directory.filePath(SCENARIO_MINIDUMP));
  QVERIFY(!first.isEmpty());

  const CrashChild::End second = CrashChild::run("fpe-main", directory.path());
  QVERIFY2(second.killedBy(SIGFPE), second.describe());
  const QVector<PrintedReport> reports = printedReports(second.output);
  QCOMPARE(reports.size(), 1);
  QVERIFY(reports[0].text.startsWith("Unhandled exception 0xc0000094\n"));
  QCOMPARE(readAll(directory.filePath(SCENARIO_MINIDUMP)), first);
}

void TestCrashHandlerPosix::secondCreateKeepsTheInstalledHandler()
{
  QTemporaryDir directory;
  const CrashChild::End end = CrashChild::run("create-twice", directory.path());
  QVERIFY2(end.exitedWith(0), end.describe());
  // One handler thread while installed, none after uninstalling; every hook back as it was.
  QCOMPARE(end.output, QByteArray("created=1,1 sameHandler=1 handlerThreads=1,1,0 ownAlternateStack=1\n"
                                  "current=none signalsDefault=1 terminateRestored=1 alternateStackRestored=1\n"));
  QCOMPARE(entriesOf(directory), QStringList());
}

void TestCrashHandlerPosix::uninstallGivesUpOnStuckHandlerThread()
{
  QTemporaryDir directory;
  const CrashChild::End end = CrashChild::run("uninstall-stuck", directory.path());
  QVERIFY2(end.exitedWith(0), end.describe());
  QCOMPARE(printedReports(end.output).size(), 1);
  const QList<QByteArray> lines = end.output.trimmed().split('\n');
  QVERIFY(lines.last().startsWith("uninstallMilliseconds="));
  const int milliseconds = lines.last().mid(int(std::strlen("uninstallMilliseconds="))).toInt();
  QVERIFY2(milliseconds >= 9900 && milliseconds < 20000, lines.last());
}

int main(int argc, char **argv)
{
  if (const char *scenario = CrashChild::scenarioArgument(argc, argv))
    return runHandlerScenario(scenario);
  CrashChild::disableCoreFiles();
  return TestSupport::run<TestCrashHandlerPosix>(argc, argv, "C");
}

#include "crashhandlerposixtest.moc"
