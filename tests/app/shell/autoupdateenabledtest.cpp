#include "autoupdateenabled.h"
#include "checkforupdatedialog.h"
#include "globalsettings.h"

#include "testmain.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFile>
#include <QSettings>

// The stored switch of the check at start-up, as the program reads it and as the update dialog
// shows and writes it.
class AutoUpdateEnabledTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void storedValueIsRead_data();
  void storedValueIsRead();
  void checkBoxWritesOneOrZero();
  void cleanupTestCase();

private:
  // Replaces the store's file and opens the store again, as a new start of the program would.
  void restartWithStore(const QByteArray &contents);

  QString m_storePath;
  QDateTime m_storeTime = QDateTime::currentDateTime();
};

void AutoUpdateEnabledTest::initTestCase()
{
  initSettings();
  m_storePath = globalSettings->fileName();
  QVERIFY(QFile::exists(m_storePath));
}

void AutoUpdateEnabledTest::restartWithStore(const QByteArray &contents)
{
  delete globalSettings;
  globalSettings = nullptr;
  QFile store(m_storePath);
  QVERIFY(store.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(store.write(contents), qint64(contents.size()));
  QVERIFY(store.flush());
  // Qt keeps a parsed store while its file keeps its size and time, so each new one gets a later time.
  m_storeTime = m_storeTime.addSecs(1);
  QVERIFY(store.setFileTime(m_storeTime, QFileDevice::FileModificationTime));
  store.close();
  initSettings();
}

void AutoUpdateEnabledTest::storedValueIsRead_data()
{
  QTest::addColumn<QByteArray>("store");
  QTest::addColumn<int>("enabled");

  QTest::newRow("absent") << QByteArray("[General]\nuserDbPath=/tmp/db.sql\n") << 1;
  QTest::newRow("empty store") << QByteArray() << 1;
  QTest::newRow("0") << QByteArray("[General]\nautoUpdateEnabled=0\n") << 0;
  QTest::newRow("1") << QByteArray("[General]\nautoUpdateEnabled=1\n") << 1;
  QTest::newRow("2") << QByteArray("[General]\nautoUpdateEnabled=2\n") << 2;
  QTest::newRow("letters") << QByteArray("[General]\nautoUpdateEnabled=abc\n") << 0;
  QTest::newRow("list") << QByteArray("[General]\nautoUpdateEnabled=a, b\n") << 1;
}

void AutoUpdateEnabledTest::storedValueIsRead()
{
  QFETCH(QByteArray, store);
  QFETCH(int, enabled);

  restartWithStore(store);

  QCOMPARE(readAutoUpdateEnabled(), enabled);
  CheckForUpdateDialog dialog;
  QCOMPARE(dialog.findChild<QCheckBox *>("qcb_checkOnStartup")->isChecked(), enabled > 0);
}

void AutoUpdateEnabledTest::checkBoxWritesOneOrZero()
{
  restartWithStore("[General]\nautoUpdateEnabled=2\n");
  CheckForUpdateDialog dialog;
  QCheckBox *checkBox = dialog.findChild<QCheckBox *>("qcb_checkOnStartup");
  QVERIFY(checkBox->isChecked());

  const auto storedOnDisk = [this]() {
    globalSettings->sync();
    return QSettings(m_storePath, QSettings::IniFormat).value("autoUpdateEnabled").toString();
  };

  checkBox->click();
  QCOMPARE(storedOnDisk(), QStringLiteral("0"));
  QCOMPARE(readAutoUpdateEnabled(), 0);
  checkBox->click();
  QCOMPARE(storedOnDisk(), QStringLiteral("1"));
  QCOMPARE(readAutoUpdateEnabled(), 1);
}

void AutoUpdateEnabledTest::cleanupTestCase()
{
  delete globalSettings;
  globalSettings = nullptr;
}

ZLX_TEST_MAIN(AutoUpdateEnabledTest)

#include "autoupdateenabledtest.moc"
