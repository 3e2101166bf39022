/*
 * Checks a store of result records that are looked up by name. One test reads an empty store and
 * fixes the defaults a caller gets; the other loads three lists in turn, each replacing the one
 * before, and checks what can still be found. The signal count at the end covers all three loads.
 */
#include "analytesextrainfomodel.h"

#include "testmain.h"

#include <QSignalSpy>

class AnalytesExtraInfoModelTest : public QObject {
  Q_OBJECT

private slots:
  void analyteWithoutRecordHasNoData();
  void recordsAreStoredByName();
};

void AnalytesExtraInfoModelTest::analyteWithoutRecordHasNoData()
{
  const AnalytesExtraInfoModel model;
  // The lookup returns a reference even for an unknown name, so callers must test the valid flag.
  const AnalytesExtraInfoModel::ExtraInfo &info = model.extraInfo(QStringLiteral("Tris"));
  QVERIFY(!info.valid);
  // A missing time is -1, whereas the missing mobility and concentration below read as 0.
  QCOMPARE(info.timeMax, -1.0);
  QVERIFY(!info.hasPeak);
  QVERIFY(info.name.isEmpty());
  QCOMPARE(info.uEff, 0.0);
  QCOMPARE(info.cMax, 0.0);
}

void AnalytesExtraInfoModelTest::recordsAreStoredByName()
{
  AnalytesExtraInfoModel model;
  QSignalSpy changed(&model, &AnalytesExtraInfoModel::dataChanged);

  AnalytesExtraInfoModel::ExtraInfo tris;
  tris.name = QStringLiteral("Tris");
  tris.uEff = 20.5;
  tris.timeMax = 3.25;
  tris.hasPeak = true;
  AnalytesExtraInfoModel::ExtraInfo acetate;
  acetate.name = QStringLiteral("Acetate");
  acetate.uEff = -30.0;
  // The copy shares the name but differs in value and flag, which shows below which of the two
  // records won.
  AnalytesExtraInfoModel::ExtraInfo acetateAgain = acetate;
  acetateAgain.uEff = -31.0;
  acetateAgain.valid = false;

  // The first record of a name is stored as valid whatever its flag.
  model.setExtraInfo({tris, acetate});
  QVERIFY(model.extraInfo(QStringLiteral("Tris")).valid);
  QCOMPARE(model.extraInfo(QStringLiteral("Tris")).timeMax, 3.25);
  QVERIFY(model.extraInfo(QStringLiteral("Acetate")).valid);

  // A repeated name replaces the whole record, its flag too; earlier records are gone.
  model.setExtraInfo({acetate, acetateAgain});
  QCOMPARE(model.extraInfo(QStringLiteral("Acetate")).uEff, -31.0);
  QVERIFY(!model.extraInfo(QStringLiteral("Acetate")).valid);
  // Tris was in the first list alone, so the default record answers again.
  QVERIFY(!model.extraInfo(QStringLiteral("Tris")).valid);
  QCOMPARE(model.extraInfo(QStringLiteral("Tris")).timeMax, -1.0);

  model.setExtraInfo({});
  QCOMPARE(changed.count(), 3);
}

ZLX_TEST_MAIN(AnalytesExtraInfoModelTest)
#include "analytesextrainfomodeltest.moc"
