#include "ioniccompositiondialog.h"

#include "analytesdissociationmodel.h"
#include "copiableitemstableview.h"
#include "ioniccompositionmodel.h"
#include "itemdataroles.h"

#include "testmain.h"

#include <QComboBox>
#include <QLabel>

#include <cmath>

namespace {

using Ratios = std::vector<AnalytesDissociationModel::DissociationRatio>;

// Fractions that add up to one, and ones that do not (a miscalculated analyte).
const Ratios WHOLE{{"A-", 0.75}, {"HA", 0.25}};
const Ratios SHORT{{"B-", 0.5}, {"HB", 0.25}};

AnalytesDissociationModel::DissociationMap analytes(std::initializer_list<std::pair<const char *, Ratios>> list)
{
  AnalytesDissociationModel::DissociationMap map;
  for (const auto &analyte : list)
    map.emplace(analyte.first, analyte.second);
  return map;
}

// The BGE of a weak acid titrated by a base: charges -1 to +1, one complex form.
void setComposition(IonicCompositionModel &model, const QVector<QString> &names)
{
  QVector<IonicCompositionModel::ConstituentForms> rows;
  for (int i = 0; i < names.size(); ++i)
    rows.append({-1, 0, {{-1, 1.0}, {0, 2.0}}, {}});
  model.setComposition(-1, 1, names, {QStringLiteral("A-B+")}, rows);
}

struct Dialog {
  Dialog() : dialog(&composition, &dissociation)
  {
    combo = dialog.findChild<QComboBox *>(QStringLiteral("qcbox_analyte"));
    miscalculation = dialog.findChild<QLabel *>(QStringLiteral("ql_miscalculation"));
    bge = dialog.findChild<CopiableItemsTableView *>(QStringLiteral("qtbv_bgeIonicComposition"));
  }
  QStringList comboNames() const
  {
    QStringList names;
    for (int i = 0; i < combo->count(); ++i)
      names.append(combo->itemData(i, ItemDataRoles::ANALYTE_NAME).toString());
    return names;
  }
  // Whether the warning is to show on the analytes' tab.
  bool warningShown() const { return !miscalculation->isHidden(); }
  // The dissociation table shows the analyte's forms.
  QString shownFirstForm() const { return dissociation.headerData(0, Qt::Horizontal).toString(); }
  // The user picks the next analyte with the arrow key, as from the keyboard.
  void pickNext() { QTest::keyClick(combo, Qt::Key_Down); }

  IonicCompositionModel composition;
  AnalytesDissociationModel dissociation;
  IonicCompositionDialog dialog;
  QComboBox *combo;
  QLabel *miscalculation;
  CopiableItemsTableView *bge;
};

} // namespace

class IonicCompositionDialogTest : public QObject {
  Q_OBJECT

private slots:
  void analytesFillTheCombo();
  void refillKeepsTheChosenAnalyte_data();
  void refillKeepsTheChosenAnalyte();
  void warningShowsForAMiscalculatedAnalyteOnly();
  void sizeHintMakesRoomForTheCompositionAndTheWarning();
};

void IonicCompositionDialogTest::analytesFillTheCombo()
{
  Dialog d;
  QVERIFY(d.combo != nullptr && d.miscalculation != nullptr && d.bge != nullptr);
  QCOMPARE(d.combo->count(), 0);
  QVERIFY(!d.warningShown());

  d.dissociation.setAnalytes(analytes({{"Benzoate", WHOLE}, {"Acetate", WHOLE}, {"<b>x</b>", WHOLE}}));

  // The model's order, names as text and as data.
  QCOMPARE(d.comboNames(), QStringList({"<b>x</b>", "Acetate", "Benzoate"}));
  QCOMPARE(d.combo->itemText(1), QStringLiteral("Acetate"));
  QCOMPARE(d.combo->currentIndex(), 0);
  QCOMPARE(d.dissociation.rowCount(), 1); // the first analyte is the model's current one
}

void IonicCompositionDialogTest::refillKeepsTheChosenAnalyte_data()
{
  QTest::addColumn<QStringList>("next");
  QTest::addColumn<QString>("chosen");

  // Benzoate was chosen before the refill; the combo lists the analytes in name order.
  QTest::newRow("still there, not first") << QStringList{"Acetate", "Benzoate"} << "Benzoate";
  QTest::newRow("still there, first") << QStringList{"Formate", "Benzoate"} << "Benzoate";
  QTest::newRow("gone: the first analyte") << QStringList{"Lactate", "Formate"} << "Formate";
}

void IonicCompositionDialogTest::refillKeepsTheChosenAnalyte()
{
  QFETCH(QStringList, next);
  QFETCH(QString, chosen);

  Dialog d;
  d.dissociation.setAnalytes(analytes({{"Acetate", WHOLE}, {"Benzoate", WHOLE}, {"Citrate", WHOLE}}));
  d.pickNext();
  QCOMPARE(d.combo->currentText(), QStringLiteral("Benzoate"));

  // Each analyte with one form named after it, to tell which one the table shows.
  AnalytesDissociationModel::DissociationMap map;
  for (const QString &name : next)
    map.emplace(name.toStdString(), Ratios{{(name + "-").toStdString(), 1.0}});
  d.dissociation.setAnalytes(std::move(map));

  QCOMPARE(d.combo->currentText(), chosen);
  QCOMPARE(d.shownFirstForm(), chosen + "-");
}

void IonicCompositionDialogTest::warningShowsForAMiscalculatedAnalyteOnly()
{
  Dialog d;
  d.dissociation.setAnalytes(analytes({{"Acetate", WHOLE}, {"Benzoate", SHORT}, {"Citrate", WHOLE}}));
  QVERIFY(!d.warningShown());

  d.pickNext();
  QCOMPARE(d.shownFirstForm(), QStringLiteral("B-"));
  QVERIFY(d.warningShown());
  QVERIFY(d.miscalculation->text().contains("Zonalyx has detected"));

  d.pickNext();
  QCOMPARE(d.shownFirstForm(), QStringLiteral("A-")); // Citrate has Acetate's fractions
  QVERIFY(!d.warningShown());

  // A refill that keeps a miscalculated analyte shows the warning again.
  d.combo->setCurrentIndex(1);
  d.dissociation.setAnalytes(analytes({{"Benzoate", SHORT}, {"Formate", WHOLE}}));
  QVERIFY(d.warningShown());
}

void IonicCompositionDialogTest::sizeHintMakesRoomForTheCompositionAndTheWarning()
{
  Dialog d;
  setComposition(d.composition, {"Na", "Acetic acid"});
  d.dissociation.setAnalytes(analytes({{"Acetate", WHOLE}, {"Benzoate", SHORT}}));

  // Charges -1, 0, +1 and the complex: four columns as wide as "9.999999999_" and a fifth; two
  // rows and the header row, two font heights each.
  const QFontMetrics fm = d.bge->fontMetrics();
  const int width = static_cast<int>(std::floor(4 * fm.horizontalAdvance(QStringLiteral("9.999999999_")) * 1.2 + 0.5)) +
                    fm.horizontalAdvance(QStringLiteral("Acetic acid")) + 125;
  const int height = 3 * fm.height() * 2 + 75;
  QCOMPARE(d.dialog.sizeHint(), QSize(width, height));

  d.pickNext(); // Benzoate: the warning takes room above the table
  QVERIFY(d.warningShown());
  QCOMPARE(d.dialog.sizeHint(), QSize(width, height + 2 * d.miscalculation->sizeHint().height()));
}

ZLX_TEST_MAIN(IonicCompositionDialogTest)
#include "ioniccompositiondialogtest.moc"
