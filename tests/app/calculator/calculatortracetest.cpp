// The model's tracepoints and the writing of its trace log to a file, after a real calculation
// with every tracepoint on.

#include <libDRIMO/drimo.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "calculatorsystem.h"
#include "modelhandles.h"
#include "testmain.h"

using namespace testing_support;

namespace {

/*! The whole log as it is now, leaving it as it is. */
QString currentLog()
{
  const TextHandle log(QORVET::DRIMO::trace(true));
  return log != nullptr ? QString::fromUtf8(log->c_str()) : QString();
}

QString contentsOf(const QString &path)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return QString();
  return QString::fromUtf8(file.readAll());
}

} // namespace

class CalculatorTraceTest : public QObject {
  Q_OBJECT

private slots:
  void init();
  void cleanup();

  void tracepointList();
  void emptyPathKeepsTheLog();
  void unwritableFileKeepsTheLog_data();
  void unwritableFileKeepsTheLog();

private:
  QTemporaryDir m_directory;
};

void CalculatorTraceTest::init()
{
  // A calculation with every tracepoint on leaves a log to write.
  QORVET::DRIMO::toggleAllTracepoints(true);
  CalculatorSystem system;
  system.addTestSystem();
  QCOMPARE(system.calculate().outcome, 3);
  QVERIFY(!currentLog().isEmpty());
}

void CalculatorTraceTest::cleanup()
{
  QORVET::DRIMO::toggleAllTracepoints(false);
  const TextHandle emptied(QORVET::DRIMO::trace(false));
}

void CalculatorTraceTest::tracepointList()
{
  const std::vector<CalculatorInterface::TracepointInfo> tracepoints = CalculatorInterface::tracepointInformation();
  QCOMPARE(tracepoints.size(), size_t(43));
  for (size_t i = 0; i < tracepoints.size(); ++i) {
    QCOMPARE(tracepoints[i].id, static_cast<int32_t>(i));
    QVERIFY(!tracepoints[i].description.isEmpty());
  }
}

void CalculatorTraceTest::emptyPathKeepsTheLog()
{
  const QString log = currentLog();
  QVERIFY(CalculatorInterface::writeTrace(QString()));
  QCOMPARE(currentLog(), log);
}

void CalculatorTraceTest::unwritableFileKeepsTheLog_data()
{
  QTest::addColumn<QString>("unwritable");

  QTest::newRow("missing directory") << QString("missing/trace.txt");
  QTest::newRow("a directory") << QString(".");
  // Opens, but every write fails (no space left).
  if (QFile::exists("/dev/full"))
    QTest::newRow("full device") << QString("/dev/full");
}

void CalculatorTraceTest::unwritableFileKeepsTheLog()
{
  QFETCH(QString, unwritable);
  const QString path = QDir::isAbsolutePath(unwritable) ? unwritable : m_directory.filePath(unwritable);
  const QString log = currentLog();

  QVERIFY(!CalculatorInterface::writeTrace(path));
  QCOMPARE(currentLog(), log);

  // A good path later gets the whole log, and the log is then empty.
  const QString good = m_directory.filePath("trace.txt");
  QVERIFY(CalculatorInterface::writeTrace(good));
  QCOMPARE(contentsOf(good), log);
  QVERIFY(currentLog().isEmpty());
}

ZLX_TEST_MAIN(CalculatorTraceTest)
#include "calculatortracetest.moc"
