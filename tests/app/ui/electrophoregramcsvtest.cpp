#include "electrophoregramcsv.h"

#include "filebytes.h"
#include "filesizelimit.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using testing_support::readAll;

namespace {

const QLocale PERIOD = QLocale::c();
const QLocale COMMA = QLocale(QLocale::Czech);

} // namespace

class ElectrophoregramCSVTest : public QObject {
  Q_OBJECT

private slots:
  void text_data();
  void text();
  void fileIsUtf8WithoutByteOrderMark();
  void fileReplacesWhatWasThere();
  void fileInAMissingFolderIsRefused();
  void failedWriteKeepsTheOldFile();
};

// The numbers with 18 significant digits, from their exact binary values: 60, 0.5, 1 and 2 are exact;
// 0.1 is 0.1000000000000000055511..., which rounds to 1.00000000000000006e-01; -1.25e-3 is
// -0.00125000000000000002602..., which rounds to -1.25000000000000003e-03; 1e-300 is
// 1.00000000000000002506...e-300, which rounds to 1.00000000000000003e-300.
void ElectrophoregramCSVTest::text_data()
{
  QTest::addColumn<QVector<QPointF>>("points");
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("delimiter");
  QTest::addColumn<QLocale>("locale");
  QTest::addColumn<QString>("text");

  const QVector<QPointF> points{{60.0, 0.5}, {0.1, -1.25e-3}};
  QTest::newRow("tab, period") << points << "Conductivity (S/m)"
                               << "\t" << PERIOD
                               << "time (min)\tConductivity (S/m)\n"
                                  "6.00000000000000000e+01\t5.00000000000000000e-01\n"
                                  "1.00000000000000006e-01\t-1.25000000000000003e-03\n";
  QTest::newRow("semicolon, comma") << points << "Conductivity (S/m)"
                                    << ";" << COMMA
                                    << "time (min);Conductivity (S/m)\n"
                                       "6,00000000000000000e+01;5,00000000000000000e-01\n"
                                       "1,00000000000000006e-01;-1,25000000000000003e-03\n";
  QTest::newRow("no points: the header") << QVector<QPointF>{} << "\u0394 pH"
                                         << "\t" << PERIOD << "time (min)\t\u0394 pH\n";
  // Nothing is quoted: a delimiter in the title splits the header only.
  QTest::newRow("delimiter in the title") << QVector<QPointF>{{1.0, 2.0}} << "c (2,4-dinitrophenol) (mM)"
                                          << "," << PERIOD
                                          << "time (min),c (2,4-dinitrophenol) (mM)\n"
                                             "1.00000000000000000e+00,2.00000000000000000e+00\n";
  QTest::newRow("space") << QVector<QPointF>{{0.0, 1.0e-300}} << "pH"
                         << " " << PERIOD << "time (min) pH\n0.00000000000000000e+00 1.00000000000000003e-300\n";
}

void ElectrophoregramCSVTest::text()
{
  QFETCH(QVector<QPointF>, points);
  QFETCH(QString, title);
  QFETCH(QString, delimiter);
  QFETCH(QLocale, locale);
  QFETCH(QString, text);

  QCOMPARE(ElectrophoregramCSV::makeText(points, title, delimiter, locale), text);
}

void ElectrophoregramCSVTest::fileIsUtf8WithoutByteOrderMark()
{
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("ph.csv"));

  QVERIFY(ElectrophoregramCSV::writeFile(path, QStringLiteral("time (min)\t\u0394 pH\n1\t2\n")));

  // U+0394 is CE 94 in UTF-8; lines end with LF alone.
  QCOMPARE(readAll(path), QByteArray("time (min)\t\xCE\x94 pH\n1\t2\n"));
}

void ElectrophoregramCSVTest::fileReplacesWhatWasThere()
{
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("old.csv"));
  QFile old(path);
  QVERIFY(old.open(QIODevice::WriteOnly) && old.write(QByteArray(1000, 'x')) == 1000);
  old.close();

  QVERIFY(ElectrophoregramCSV::writeFile(path, QStringLiteral("short\n")));

  QCOMPARE(readAll(path), QByteArray("short\n"));
  QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"old.csv"}); // no temporary left behind
}

void ElectrophoregramCSVTest::fileInAMissingFolderIsRefused()
{
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("missing/out.csv"));

  QVERIFY(!ElectrophoregramCSV::writeFile(path, QStringLiteral("text\n")));
  QVERIFY(!QFile::exists(path));
}

void ElectrophoregramCSVTest::failedWriteKeepsTheOldFile()
{
  // The disk fills up part-way through a text short enough to sit in the file's write buffer until
  // it is committed: the old file must stay whole and the write must be reported as failed.
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("old.csv"));
  QFile old(path);
  QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old\n") == 4);
  old.close();

  bool written = true;
  {
    const testing_support::FileSizeLimit limit(512);
    written = ElectrophoregramCSV::writeFile(path, QString(2000, QLatin1Char('x')));
  }
  QVERIFY(!written);
  QCOMPARE(readAll(path), QByteArray("old\n"));
  QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"old.csv"});
}

ZLX_TEST_MAIN(ElectrophoregramCSVTest)
#include "electrophoregramcsvtest.moc"
