/*
 * Checks that a new holder of result models hands out empty ones, and that its background values
 * reach their model. Those values are seven doubles that callers overwrite in place through a
 * reference; a separate notify call must follow, as it recomputes the decimals and tells the
 * views. The last test uses the effective mobilities model on its own and separates a mobility of
 * zero from no mobility.
 */
#include "resultsmodels.h"
#include "analytesdissociationmodel.h"
#include "analytesextrainfomodel.h"
#include "backgroundeffectivemobilitiesmodel.h"
#include "backgroundpropertiesmapping.h"
#include "eigenzonedetailsmodel.h"
#include "ioniccompositionmodel.h"
#include "systemeigenzonestablemodel.h"

#include "testmain.h"

#include <QSignalSpy>

// The holder of the result models and the BGE's own two: its property values and the effective
// mobilities of its constituents.
class ResultsModelsTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void freshModelsAreEmpty();
  void backgroundPropertiesShowTheirPrecisions();
  void effectiveMobilityOfAConstituentNotInTheBGEIsNoValue();
};

// The spy on the properties model records a list of roles, whose type has to be registered
// beforehand.
void ResultsModelsTest::initTestCase() { qRegisterMetaType<QVector<int>>(); }

void ResultsModelsTest::freshModelsAreEmpty()
{
  ResultsModels models;

  QCOMPARE(models.backgroundProperties(), QVector<double>(7, 0.0));
  const auto *properties = models.backgroundPropertiesModel();
  // Seven columns show that the model is already bound to the values when the holder is built.
  QCOMPARE(properties->columnCount(), 7);
  for (int column = 0; column < 7; ++column) {
    QCOMPARE(properties->data(properties->index(0, column), Qt::EditRole), QVariant(0.0));
    QCOMPARE(properties->data(properties->index(0, column), ItemDataRoles::PRECISION), QVariant(0));
  }

  // The six property rows are there without zones, so emptiness shows in the column count; the
  // three tables below report no rows instead.
  QCOMPARE(models.eigenzoneDetailsModel()->rowCount(), 6);
  QCOMPARE(models.eigenzoneDetailsModel()->columnCount(), 0);
  QCOMPARE(models.systemEigenzonesModel()->rowCount(), 0);
  QCOMPARE(models.ionicCompositionModel()->rowCount(), 0);
  QCOMPARE(models.ionicCompositionModel()->columnCount(), 0);
  QVERIFY(models.analytesDissociationModel()->analytes().empty());
  QCOMPARE(models.analytesDissociationModel()->rowCount(), 0);
  QVERIFY(!models.analytesExtraInfoModel()->extraInfo(QStringLiteral("A")).valid);
  QCOMPARE(models.backgroundEffectiveMobilitiesModel()->effectiveMobility(QStringLiteral("A")), QVariant());
}

void ResultsModelsTest::backgroundPropertiesShowTheirPrecisions()
{
  ResultsModels models;
  auto *properties = models.backgroundPropertiesModel();
  QSignalSpy changed(properties, &QAbstractItemModel::dataChanged);

  // pH, I (mmol/L), kappa (S/m), buffer capacity (not computed), rho = 1/kappa (Ohm.m), EOF mobility, EOF time (min)
  models.backgroundProperties() = {7.25, 41.5, 0.125, -1.0, 8.0, 1.0 / 3.0, 0.0};
  // The assignment above goes straight into the shared values, so without this call the precisions
  // would stay at 0 and no signal would go out.
  models.notifyBackgroundPropertiesChanged();

  // 7.25 needs 2 decimals, 41.5 needs 1 and 0.125 needs 3; -1, 8 and 0 need none. One third has no
  // finite decimal form and gets 6.
  const QVector<int> expected{2, 1, 3, 0, 0, 6, 0};
  for (int column = 0; column < 7; ++column)
    QCOMPARE(properties->data(properties->index(0, column), ItemDataRoles::PRECISION).toInt(), expected.at(column));
  QCOMPARE(properties->data(properties->index(0, 0), Qt::EditRole), QVariant(7.25));

  // One signal covers columns 0 to 6, not one signal for each value.
  QCOMPARE(changed.count(), 1);
  QCOMPARE(changed.at(0).at(0).toModelIndex().column(), 0);
  QCOMPARE(changed.at(0).at(1).toModelIndex().column(), 6);
  QCOMPARE(changed.at(0).at(2).value<QVector<int>>(), QVector<int>{Qt::DisplayRole});
}

void ResultsModelsTest::effectiveMobilityOfAConstituentNotInTheBGEIsNoValue()
{
  BackgroundEffectiveMobilitiesModel model;
  QSignalSpy changed(&model, &BackgroundEffectiveMobilitiesModel::dataChanged);

  model.setEffectiveMobilities({{QStringLiteral("Acetic acid"), -12.5}, {QStringLiteral("Sodium"), 0.0}});
  QCOMPARE(model.effectiveMobility(QStringLiteral("Acetic acid")), QVariant(-12.5));
  // Sodium is present with a mobility of 0.0, which must stay distinct from the invalid variant
  // for Tris, which is absent.
  QCOMPARE(model.effectiveMobility(QStringLiteral("Sodium")), QVariant(0.0));
  QCOMPARE(model.effectiveMobility(QStringLiteral("Tris")), QVariant());

  model.setEffectiveMobilities({});
  // A new map replaces the old one entirely instead of being merged into it.
  QCOMPARE(model.effectiveMobility(QStringLiteral("Acetic acid")), QVariant());
  QCOMPARE(changed.count(), 2); // an empty map is news too
}

ZLX_TEST_MAIN(ResultsModelsTest)
#include "resultsmodelstest.moc"
