/*
 * Checks what the eigenzone details dialog shows without results, the size it asks for, and the
 * signal of its check box for delta values. The model is set up before the dialog is built on it,
 * and the table is then looked up by object name. Expected sizes are computed from the table's
 * font metrics, so they hold for different fonts, but the factors and margins used here have to
 * change together with those of the dialog.
 */
#include "eigenzonedetailsdialog.h"

#include "copiableitemstableview.h"
#include "eigenzonedetailsmodel.h"

#include "testmain.h"

#include <QCheckBox>
#include <QScreen>
#include <QSignalSpy>

#include <cmath>

namespace {

// A zone of the given conductivity and pH; its delta values are easy to tell from the values.
EigenzoneDetailsModel::EigenzoneProps zone(double conductivity, double pH, int constituents)
{
  // The values are matched to the fields by position, so their order must follow the declaration
  // of EigenzoneProps. zone(2.0, 7.5, 1) has a conductivity delta of 1.0 and a pH delta of 0.5,
  // and one entry in each of the two vectors.
  return {false,
          true,
          20.0,
          5.0,
          conductivity,
          conductivity - 1.0,
          pH,
          pH - 7.0,
          0.5,
          QVector<double>(constituents, 10.0),
          QVector<double>(constituents, -1.0)};
}

// Conductivities run 1.0, 2.0, 3.0 and so on, which makes a zone recognizable by its value.
QVector<EigenzoneDetailsModel::EigenzoneProps> zones(int count, int constituents)
{
  QVector<EigenzoneDetailsModel::EigenzoneProps> all;
  for (int i = 0; i < count; ++i)
    all.append(zone(1.0 + i, 7.5, constituents));
  return all;
}

// The result is null if the dialog has no table of that name.
CopiableItemsTableView *table(EigenzoneDetailsDialog &dialog)
{
  return dialog.findChild<CopiableItemsTableView *>(QStringLiteral("qtbv_ezProps"));
}

// Rows take 2.43 font heights on a desktop without visual styles, which this one is.
constexpr double ROW_FACTOR = 2.43;

} // namespace

class EigenzoneDetailsDialogTest : public QObject {
  Q_OBJECT

private slots:
  void withoutResultsShowsThePropertyRowsOnly();
  void sizeHintMakesRoomForZonesAndRows_data();
  void sizeHintMakesRoomForZonesAndRows();
  void sizeHintStaysOnTheScreen();
  void displayDeltasIsReported();
};

void EigenzoneDetailsDialogTest::withoutResultsShowsThePropertyRowsOnly()
{
  EigenzoneDetailsModel model;
  EigenzoneDetailsDialog dialog(&model);

  CopiableItemsTableView *view = table(dialog);
  QVERIFY(view != nullptr);
  // The six property rows exist without zones; constituents add further rows and zones add
  // columns.
  QCOMPARE(view->model()->rowCount(), 6);
  QCOMPARE(view->model()->columnCount(), 0);
  QCOMPARE(dialog.windowTitle(), QStringLiteral("Eigenzone details"));

  // No zone: the widest row header and room around it; the six rows and the header row.
  const QFontMetrics fm = view->fontMetrics();
  const QSize expected(125 + fm.horizontalAdvance(QStringLiteral("Conductivity (S/m)")),
                       static_cast<int>(std::floor(7 * fm.height() * ROW_FACTOR + 75.5)));
  QCOMPARE(dialog.sizeHint(), expected);
}

void EigenzoneDetailsDialogTest::sizeHintMakesRoomForZonesAndRows_data()
{
  QTest::addColumn<QVector<QString>>("constituents");
  QTest::addColumn<int>("zoneCount");
  QTest::addColumn<QString>("longestRowHeader");

  QTest::newRow("short names") << QVector<QString>{"Na", "Cl"} << 2 << "Conductivity (S/m)";
  QTest::newRow("a name longer than the properties")
      << QVector<QString>{"HEPES", "2,4-dinitrophenolate anion"} << 3 << "2,4-dinitrophenolate anion";
  // The constituent has as many characters as the property header, but its capital M can differ in
  // pixel width. The expected width shows that the property header wins the tie.
  QTest::newRow("equally long names: the first") << QVector<QString>{"Conductivity (S/M)"} << 1 << "Conductivity (S/m)";
}

void EigenzoneDetailsDialogTest::sizeHintMakesRoomForZonesAndRows()
{
  QFETCH(QVector<QString>, constituents);
  QFETCH(int, zoneCount);
  QFETCH(QString, longestRowHeader);

  EigenzoneDetailsModel model;
  model.setEigenzones(constituents, zones(zoneCount, constituents.size()));
  EigenzoneDetailsDialog dialog(&model);

  const QFontMetrics fm = table(dialog)->fontMetrics();
  // Zone titles are widened by 2.7 and rounded one at a time: a title 41 pixels wide adds
  // floor(110.7 + 0.5) = 111. Rounding the sum instead could differ by some pixels.
  int width = 125 + fm.horizontalAdvance(longestRowHeader);
  for (int zone = 1; zone <= zoneCount; ++zone)
    width += static_cast<int>(std::floor(fm.horizontalAdvance(QStringLiteral("Zone %1").arg(zone)) * 2.7 + 0.5));
  const int rows = 6 + constituents.size() + 1;
  // The .5 rounds to the nearest pixel and 75 is the fixed part: nine rows at a font height of 16
  // give 349.92, so 425 in all.
  const int height = static_cast<int>(std::floor(rows * fm.height() * ROW_FACTOR + 75.5));
  QCOMPARE(dialog.sizeHint(), QSize(width, height));
}

void EigenzoneDetailsDialogTest::sizeHintStaysOnTheScreen()
{
  // Forty zones and constituents: far more than the screen holds either way.
  QVector<QString> constituents;
  for (int i = 0; i < 40; ++i)
    constituents.append(QStringLiteral("Constituent %1").arg(i));
  EigenzoneDetailsModel model;
  model.setEigenzones(constituents, zones(40, constituents.size()));
  // The dialog itself stays hidden; showing its parent is what ties it to a screen.
  QWidget parent;
  EigenzoneDetailsDialog dialog(&model, &parent);

  const QSize available = QGuiApplication::primaryScreen()->availableSize();
  const QSize unplaced = dialog.sizeHint(); // no window on a screen yet: not capped
  QVERIFY(unplaced.width() > available.width() && unplaced.height() > available.height());

  parent.show();
  QVERIFY(QTest::qWaitForWindowExposed(&parent));
  // The same dialog now asks for exactly the available size, capped in both directions.
  QCOMPARE(dialog.sizeHint(), available);
}

void EigenzoneDetailsDialogTest::displayDeltasIsReported()
{
  EigenzoneDetailsModel model;
  model.setEigenzones({"Na"}, zones(2, 1));
  EigenzoneDetailsDialog dialog(&model);
  // The dialog only reports the choice; through this connection it reaches the model, and from
  // there the table.
  connect(&dialog, &EigenzoneDetailsDialog::displayDeltasChanged, &model, &EigenzoneDetailsModel::displayDeltas);
  QSignalSpy displayDeltasChanged(&dialog, &EigenzoneDetailsDialog::displayDeltasChanged);
  auto *box = dialog.findChild<QCheckBox *>(QStringLiteral("qcbox_dispalyDeltas"));
  QVERIFY(box != nullptr);
  QVERIFY(!box->isChecked());
  const QAbstractItemModel *shown = table(dialog)->model();
  // Counted from zero, as is the column: column 1 is the second zone, with conductivity 2.0 and
  // delta 1.0.
  const int conductivityRow = 4;

  box->click();
  QCOMPARE(displayDeltasChanged.count(), 1);
  // The signal's argument reads as 1 for a ticked box and as 0 for a cleared one.
  QCOMPARE(displayDeltasChanged.at(0).at(0).toInt(), 1);
  QCOMPARE(shown->index(conductivityRow, 1).data().toDouble(), 1.0); // 2 S/m, 1 S/m above the BGE

  box->click();
  QCOMPARE(displayDeltasChanged.count(), 2);
  QCOMPARE(displayDeltasChanged.at(1).at(0).toInt(), 0);
  QCOMPARE(shown->index(conductivityRow, 1).data().toDouble(), 2.0);
}

ZLX_TEST_MAIN(EigenzoneDetailsDialogTest)
#include "eigenzonedetailsdialogtest.moc"
