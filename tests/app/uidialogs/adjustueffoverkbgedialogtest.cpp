// The adjust-uEff/kBGE dialog over the system of the calculation tests: the ratios it shows, the
// BGE concentrations that typed ratios and concentrations store, what Cancel, Ok and Reset leave,
// and the boxes of failed calculations.
//
// Reference ratios: with Debye-Hueckel and Onsager-Fuoss (the run-setup panel's defaults) the
// Onsager-Fuoss mobilities of ../calculator/reference_values.py over its conductivity
// 0.084704256 S/m; without corrections adjustueffoverkbge_reference.py.

#include "adjustueffoverkbgedialog.h"

#include "acetatebuffer.h"
#include "cellediting.h"
#include "copiableitemstableview.h"
#include "modalboxanswerer.h"
#include "requiredchild.h"
#include "testmain.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>

#include <cmath>

using testing_support::child;
using testing_support::gdmConstituent;

namespace {

// One table row as the user sees it, with the fields in column order, because shownRows() fills it
// by position.
struct Shown {
  QString type;
  QString name;
  double concentration;
  double ratio;
};

using Ratios = QVector<double>; // acetic acid, sodium, potassium

// Each list follows the row order, as near() compares position by position. Acetic acid is
// negative because its ion is an anion and moves the other way.
const Ratios CORRECTED_RATIOS{-229.7197226, 568.4109535, 845.1675159};
const Ratios IDEAL_RATIOS{-231.6844140, 566.2091498, 831.3128558};
// Raising sodium from 10 to 15 mmol/L raises the conductivity that divides every mobility, so
// sodium's ratio drops from about 566 to 380.
const Ratios IDEAL_RATIOS_SODIUM_15{-232.7082110, 379.6510201, 557.4067000};
// With sodium fixed, extra acid stays mostly undissociated, so the charged share of acetic acid
// falls roughly as 20/30: -231.7 becomes about -154, while sodium's ratio hardly moves.
const Ratios IDEAL_RATIOS_ACETIC_ACID_30{-153.5926226, 562.0747574, 825.2427074};
const Ratios NO_RATIOS{0.0, 0.0, 0.0};

// These rows hold for System only. In UnsolvableSystem sodium is the sole constituent and sits in
// row 0.
constexpr int ACETIC_ACID_ROW = 0;
constexpr int SODIUM_ROW = 1;
constexpr int POTASSIUM_ROW = 2;
constexpr int CONCENTRATION_COLUMN = 2;
constexpr int RATIO_COLUMN = 3;

/*! The acetate buffer with the analyte potassium 0.1 mmol/L, edited through the proxies the main
 *  window gives the dialog. */
struct System : testing_support::AcetateBuffer {
  System()
  {
    sample.setConcentrations(
        sample.insert(gdmConstituent(gdm::ConstituentType::NUCLEUS, "potassium", 1, 1, {}, {76.2})).first, {0.1});
  }
};

/*! Sodium alone at 6 mol/L, which the solver cannot solve with Debye-Hueckel activities. */
struct UnsolvableSystem : System {
  // Runs after the System constructor, which is what put potassium into the sample. Acetic acid
  // has to leave both compositions, and potassium the sample, for the dialog to list sodium alone.
  // The second value, 7.0, is kept as it was.
  UnsolvableSystem()
  {
    background.erase(background.find("acetic acid"));
    sample.erase(sample.find("acetic acid"));
    sample.erase(sample.find("potassium"));
    backgroundProxy.setConcentrations("sodium", {6000.0, 7.0});
  }
};

// The lookup goes by object name, so renaming the table in the dialog breaks every test here.
CopiableItemsTableView *tableOf(const QDialog &dialog)
{
  return child<CopiableItemsTableView>(dialog, "qtbv_allConstituents");
}

QPushButton *button(const QDialog &dialog, const QDialogButtonBox::StandardButton which)
{
  QPushButton *const button = child<QDialogButtonBox>(dialog, "buttonBox")->button(which);
  // qFatal aborts the program, so callers never get a null pointer and a bare call to this
  // function already checks that the button exists.
  if (button == nullptr)
    qFatal("The dialog lacks a button");
  return button;
}

// Reads the display data of the model rather than the composition, so a table left stale after an
// edit shows up as a difference from what is stored.
QVector<Shown> shownRows(const QDialog &dialog)
{
  const QAbstractItemModel *model = tableOf(dialog)->model();
  QVector<Shown> rows;
  for (int row = 0; row < model->rowCount(); ++row)
    rows.append({model->index(row, 0).data().toString(), model->index(row, 1).data().toString(),
                 model->index(row, CONCENTRATION_COLUMN).data().toDouble(),
                 model->index(row, RATIO_COLUMN).data().toDouble()});
  return rows;
}

Ratios shownRatios(const QDialog &dialog)
{
  Ratios ratios;
  for (const Shown &row : shownRows(dialog))
    ratios.append(row.ratio);
  return ratios;
}

/*! Equal within 1e-6 relative (exact for zeros): the reference values have seven decimals. */
bool near(const Ratios &shown, const Ratios &expected)
{
  // The loop indexes both lists with one counter, so their sizes must agree before it starts.
  if (shown.size() != expected.size())
    return false;
  for (int i = 0; i < shown.size(); ++i) {
    // The tolerance scales with the expected value: for 379.6510201 it is about 0.0004, well above
    // the rounding in the seventh decimal.
    if (std::abs(shown.at(i) - expected.at(i)) > 1e-6 * std::abs(expected.at(i)))
      return false;
  }
  return true;
}

// Text for failure messages. Ten significant digits give a ratio in the hundreds seven decimals,
// as many as the reference values have.
QString written(const Ratios &ratios)
{
  QStringList texts;
  for (double ratio : ratios)
    texts << QString::number(ratio, 'g', 10);
  return texts.join(", ");
}

// Goes through the cell's editor as a user would, not through setData, so the tests call show() on
// the dialog beforehand.
void typeInto(const QDialog &dialog, const int row, const int column, const QString &text)
{
  CopiableItemsTableView *table = tableOf(dialog);
  testing_support::typeIntoCellAndCommit(*table, table->model()->index(row, column), text);
}

// Waits until the window is active, since key events need a focused window. It returns false when
// the wait times out, which callers turn into a failure with QVERIFY.
bool show(QDialog &dialog)
{
  dialog.show();
  dialog.activateWindow();
  return QTest::qWaitForWindowActive(&dialog);
}

enum class Ending { CANCEL, ESCAPE, CLOSE, OK };

} // namespace

// Both types travel through QTest data columns, which store QVariants and so need them declared as
// metatypes.
Q_DECLARE_METATYPE(Ratios)
Q_DECLARE_METATYPE(Ending)

class AdjustuEffOverkBGEDialogTest : public QObject {
  Q_OBJECT

private slots:
  void showsEveryConstituentWithItsRatio_data();
  void showsEveryConstituentWithItsRatio();
  void analyteRowsCannotBeEdited();
  void typedRatioSetsThatBGEConcentrationOnly_data();
  void typedRatioSetsThatBGEConcentrationOnly();
  void typedConcentrationRefreshesEveryRatio();
  void unparsableEntryChangesNothing_data();
  void unparsableEntryChangesNothing();
  void endingKeepsOrRestores_data();
  void endingKeepsOrRestores();
  void resetRestoresAndRecomputes();
  void unreachableRatioPutsTheConcentrationBack();
  void unsolvableBGEShowsZeros();
};

void AdjustuEffOverkBGEDialogTest::showsEveryConstituentWithItsRatio_data()
{
  QTest::addColumn<bool>("corrections"); // Debye-Hueckel and Onsager-Fuoss
  QTest::addColumn<Ratios>("ratios");

  QTest::newRow("Debye-Hueckel and Onsager-Fuoss") << true << CORRECTED_RATIOS;
  QTest::newRow("no corrections") << false << IDEAL_RATIOS;
}

void AdjustuEffOverkBGEDialogTest::showsEveryConstituentWithItsRatio()
{
  QFETCH(bool, corrections);
  QFETCH(Ratios, ratios);

  System system;
  // One flag feeds both correction parameters, so the rows cover both on and both off, never a
  // mix.
  AdjustuEffOverkBGEDialog dialog(system.backgroundProxy, system.sampleProxy, corrections, corrections);

  QCOMPARE(dialog.objectName(), QStringLiteral("AdjustuEffOverkBGEDialog"));
  QCOMPARE(dialog.windowTitle(), QStringLiteral("Adjust μEff/κBGE"));
  const QAbstractItemModel *model = tableOf(dialog)->model();
  QStringList headers;
  for (int column = 0; column < model->columnCount(); ++column)
    headers << model->headerData(column, Qt::Horizontal).toString();
  QCOMPARE(headers, (QStringList{"Type", "Name", "Concentration (mM)", "μEff/κBGE"}));

  const QVector<Shown> rows = shownRows(dialog);
  QCOMPARE(rows.size(), 3);
  // Acetic acid and sodium have a sample concentration too, yet each is listed once, as B. Only
  // potassium, which the background lacks, is an A, and it comes after the BGE rows.
  QCOMPARE((QStringList{rows[0].type, rows[0].name, rows[1].type, rows[1].name, rows[2].type, rows[2].name}),
           (QStringList{"B", "acetic acid", "B", "sodium", "A", "potassium"}));
  // BGE rows show the first of their two values; potassium shows its only one, from the sample.
  QCOMPARE((QVector<double>{rows[0].concentration, rows[1].concentration, rows[2].concentration}),
           (QVector<double>{20.0, 10.0, 0.1}));
  QVERIFY2(near(shownRatios(dialog), ratios), qPrintable(written(shownRatios(dialog))));

  QCOMPARE(tableOf(dialog)->selectionMode(), QAbstractItemView::SingleSelection);
  QVERIFY(tableOf(dialog)->isCornerButtonEnabled());
  QCOMPARE(tableOf(dialog)->editTriggers(),
           QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
  // The results are not needed: button() ends the program if one of the three is absent.
  button(dialog, QDialogButtonBox::Ok);
  button(dialog, QDialogButtonBox::Cancel);
  button(dialog, QDialogButtonBox::Reset);
}

void AdjustuEffOverkBGEDialogTest::analyteRowsCannotBeEdited()
{
  System system;
  AdjustuEffOverkBGEDialog dialog(system.backgroundProxy, system.sampleProxy, false, false);
  QVERIFY(show(dialog));
  CopiableItemsTableView *table = tableOf(dialog);

  for (int column = 0; column < table->model()->columnCount(); ++column) {
    const QModelIndex cell = table->model()->index(POTASSIUM_ROW, column);
    QVERIFY(!table->model()->flags(cell).testFlag(Qt::ItemIsEditable));
    // Qt prints this warning when edit() is refused. It has to be announced before each call, and
    // Qt Test fails the test if an announced message does not come, so the line also proves the
    // refusal.
    QTest::ignoreMessage(QtWarningMsg, "edit: editing failed");
    table->edit(cell);
    QVERIFY(table->indexWidget(cell) == nullptr);
  }
  // Of a BGE row, only the two numbers.
  QVERIFY(!table->model()->flags(table->model()->index(SODIUM_ROW, 1)).testFlag(Qt::ItemIsEditable));
  QVERIFY(table->model()->flags(table->model()->index(SODIUM_ROW, CONCENTRATION_COLUMN)).testFlag(Qt::ItemIsEditable));
  QVERIFY(table->model()->flags(table->model()->index(SODIUM_ROW, RATIO_COLUMN)).testFlag(Qt::ItemIsEditable));
}

void AdjustuEffOverkBGEDialogTest::typedRatioSetsThatBGEConcentrationOnly_data()
{
  // The typed ratios are taken from the reference lists, so the concentration that yields each one
  // is known in advance: 379.6510201 is sodium's ratio at 15 mmol/L. The columns "acetic" and
  // "sodium" hold the BGE concentrations expected afterwards.
  QTest::addColumn<int>("row");
  QTest::addColumn<QString>("ratio");
  QTest::addColumn<double>("acetic");
  QTest::addColumn<double>("sodium");
  QTest::addColumn<Ratios>("ratios");

  // The search stops within 1e-6 of the ratio, where 1 mmol/L moves it by 38 (sodium) or 7.9.
  QTest::newRow("sodium to 15") << SODIUM_ROW << "379.6510201" << 20.0 << 15.0 << IDEAL_RATIOS_SODIUM_15;
  QTest::newRow("acetic acid to 30") << ACETIC_ACID_ROW << "-153.5926226" << 30.0 << 10.0
                                     << IDEAL_RATIOS_ACETIC_ACID_30;
}

void AdjustuEffOverkBGEDialogTest::typedRatioSetsThatBGEConcentrationOnly()
{
  QFETCH(int, row);
  QFETCH(QString, ratio);
  QFETCH(double, acetic);
  QFETCH(double, sodium);
  QFETCH(Ratios, ratios);

  System system;
  AdjustuEffOverkBGEDialog dialog(system.backgroundProxy, system.sampleProxy, false, false);
  QVERIFY(show(dialog));
  const double samplePotassium = system.sampleProxy.concentrations("potassium").at(0);

  typeInto(dialog, row, RATIO_COLUMN, ratio);

  // The stored value comes out of a search and is not exactly the round number. With the slopes
  // given above, an error of 1e-6 in the ratio is of the order of 1e-7 mmol/L, so 1e-5 leaves
  // ample room.
  QVERIFY2(std::abs(system.concentrations("acetic acid").at(0) - acetic) < 1e-5,
           qPrintable(QString::number(system.concentrations("acetic acid").at(0), 'g', 12)));
  QVERIFY2(std::abs(system.concentrations("sodium").at(0) - sodium) < 1e-5,
           qPrintable(QString::number(system.concentrations("sodium").at(0), 'g', 12)));
  // The second value of each constituent belongs to the sample and must come through unchanged, as
  // must potassium.
  QCOMPARE(system.concentrations("acetic acid").at(1), 20.0);
  QCOMPARE(system.concentrations("sodium").at(1), 7.0);
  QCOMPARE(system.sampleProxy.concentrations("potassium").at(0), samplePotassium);
  // Every ratio is computed again, the adjusted one within the search's tolerance.
  const Ratios shown = shownRatios(dialog);
  QVERIFY2(near(shown, ratios), qPrintable(written(shown)));
  // The cell must show the very number that was stored, not the round target, so this one is
  // compared with the composition.
  QCOMPARE(shownRows(dialog).at(row).concentration,
           system.concentrations(row == SODIUM_ROW ? "sodium" : "acetic acid").at(0));
}

void AdjustuEffOverkBGEDialogTest::typedConcentrationRefreshesEveryRatio()
{
  System system;
  AdjustuEffOverkBGEDialog dialog(system.backgroundProxy, system.sampleProxy, false, false);
  QVERIFY(show(dialog));

  // A typed concentration is stored as it stands, without a search, which is why 15.0 can be
  // compared directly below.
  typeInto(dialog, SODIUM_ROW, CONCENTRATION_COLUMN, "15");

  QCOMPARE(system.concentrations("sodium"), (std::vector<double>{15.0, 7.0}));
  QCOMPARE(system.concentrations("acetic acid"), (std::vector<double>{20.0, 20.0}));
  QCOMPARE(shownRows(dialog).at(SODIUM_ROW).concentration, 15.0);
  // The same list is expected when 379.6510201 is typed as the ratio, so both ways of editing must
  // arrive at the same state.
  QVERIFY2(near(shownRatios(dialog), IDEAL_RATIOS_SODIUM_15), qPrintable(written(shownRatios(dialog))));
}

void AdjustuEffOverkBGEDialogTest::unparsableEntryChangesNothing_data()
{
  QTest::addColumn<int>("column");
  QTest::addColumn<QString>("typed");

  QTest::newRow("ratio") << RATIO_COLUMN << "abc";
  QTest::newRow("concentration") << CONCENTRATION_COLUMN << "1.2.3";
  QTest::newRow("empty concentration") << CONCENTRATION_COLUMN << "";
  // Numbers to the parser, but the data model would refuse them with an exception.
  QTest::newRow("infinite concentration") << CONCENTRATION_COLUMN << "inf";
  QTest::newRow("infinite ratio") << RATIO_COLUMN << "-inf";
  QTest::newRow("concentration not a number") << CONCENTRATION_COLUMN << "nan";
}

void AdjustuEffOverkBGEDialogTest::unparsableEntryChangesNothing()
{
  QFETCH(int, column);
  QFETCH(QString, typed);

  System system;
  AdjustuEffOverkBGEDialog dialog(system.backgroundProxy, system.sampleProxy, false, false);
  QVERIFY(show(dialog));
  ModalBoxAnswerer answerer;
  answerer.answerNext(QDialogButtonBox::Ok); // fails the test below if a box shows

  typeInto(dialog, SODIUM_ROW, column, typed);

  QCOMPARE(answerer.boxes().size(), 0);
  QCOMPARE(system.concentrations("sodium"), (std::vector<double>{10.0, 7.0}));
  QVERIFY(near(shownRatios(dialog), IDEAL_RATIOS));
}

void AdjustuEffOverkBGEDialogTest::endingKeepsOrRestores_data()
{
  QTest::addColumn<Ending>("ending");
  QTest::addColumn<int>("result");

  // The first three endings take different routes through Qt but must all end as a rejection, and
  // so all restore.
  QTest::newRow("Cancel") << Ending::CANCEL << int(QDialog::Rejected);
  QTest::newRow("Escape") << Ending::ESCAPE << int(QDialog::Rejected);
  QTest::newRow("window closed") << Ending::CLOSE << int(QDialog::Rejected);
  QTest::newRow("Ok") << Ending::OK << int(QDialog::Accepted);
}

void AdjustuEffOverkBGEDialogTest::endingKeepsOrRestores()
{
  QFETCH(Ending, ending);
  QFETCH(int, result);

  System system;
  AdjustuEffOverkBGEDialog dialog(system.backgroundProxy, system.sampleProxy, false, false);
  QVERIFY(show(dialog));
  QSignalSpy finished(&dialog, &QDialog::finished);
  // One edit in each editable column, on different rows, so that restoring has to undo a searched
  // value as well as a typed one.
  typeInto(dialog, SODIUM_ROW, RATIO_COLUMN, "379.6510201");
  typeInto(dialog, ACETIC_ACID_ROW, CONCENTRATION_COLUMN, "25");
  // Changed behind the dialog's back: the sample value is the sample's.
  system.backgroundProxy.setConcentrations("sodium", {system.concentrations("sodium").at(0), 8.0});
  // Read back rather than written as 15.0, because the search only comes close to it. Ok must keep
  // exactly this number.
  const double adjustedSodium = system.concentrations("sodium").at(0);

  switch (ending) {
  case Ending::CANCEL:
    button(dialog, QDialogButtonBox::Cancel)->click();
    break;
  case Ending::ESCAPE:
    // The key goes to the table, where no editor is open any more, so it passes on to the dialog,
    // which takes it as a rejection.
    QTest::keyClick(tableOf(dialog), Qt::Key_Escape);
    break;
  case Ending::CLOSE:
    // Closing a visible QDialog rejects it, so this ends like Cancel without touching a button.
    dialog.close();
    break;
  case Ending::OK:
    button(dialog, QDialogButtonBox::Ok)->click();
    break;
  }

  // However the dialog ends, it must say so exactly once.
  QCOMPARE(finished.size(), 1);
  QCOMPARE(dialog.result(), result);
  if (result == QDialog::Accepted) {
    QCOMPARE(system.concentrations("acetic acid"), (std::vector<double>{25.0, 20.0}));
    QCOMPARE(system.concentrations("sodium"), (std::vector<double>{adjustedSodium, 8.0}));
  } else {
    QCOMPARE(system.concentrations("acetic acid"), (std::vector<double>{20.0, 20.0}));
    // Only the BGE value goes back to its number from the opening. The 8.0 set in the meantime
    // survives, so restoring must not write back the whole pair as it was then.
    QCOMPARE(system.concentrations("sodium"), (std::vector<double>{10.0, 8.0}));
  }
}

void AdjustuEffOverkBGEDialogTest::resetRestoresAndRecomputes()
{
  System system;
  AdjustuEffOverkBGEDialog dialog(system.backgroundProxy, system.sampleProxy, true, true);
  QVERIFY(show(dialog));
  typeInto(dialog, SODIUM_ROW, CONCENTRATION_COLUMN, "15");
  // Makes sure the edit did change the ratios; otherwise the checks after Reset would pass even if
  // typing had no effect.
  QVERIFY(!near(shownRatios(dialog), CORRECTED_RATIOS));

  button(dialog, QDialogButtonBox::Reset)->click();

  QCOMPARE(system.concentrations("sodium"), (std::vector<double>{10.0, 7.0}));
  QCOMPARE(shownRows(dialog).at(SODIUM_ROW).concentration, 10.0);
  QVERIFY2(near(shownRatios(dialog), CORRECTED_RATIOS), qPrintable(written(shownRatios(dialog))));
  // Unlike the other two buttons, Reset leaves the dialog open.
  QVERIFY(dialog.isVisible());
}

void AdjustuEffOverkBGEDialogTest::unreachableRatioPutsTheConcentrationBack()
{
  // Sodium's ratio never exceeds 51.9 over the conductivity of acetic acid alone, about 2277.
  System system;
  AdjustuEffOverkBGEDialog dialog(system.backgroundProxy, system.sampleProxy, false, false);
  QVERIFY(show(dialog));
  ModalBoxAnswerer answerer;
  // The answer has to be arranged before the edit: the box is modal and would otherwise hold up
  // the test inside typeInto().
  answerer.answerNext(QDialogButtonBox::Ok);

  // 5000 lies above the ceiling of about 2277, so no concentration can satisfy the search and it
  // runs until its iteration limit.
  typeInto(dialog, SODIUM_ROW, RATIO_COLUMN, "5000");

  QCOMPARE(answerer.boxes().size(), 1);
  QCOMPARE(answerer.boxes().at(0).title, QStringLiteral("Calculation failed"));
  QCOMPARE(answerer.boxes().at(0).icon, QMessageBox::Warning);
  QCOMPARE(answerer.boxes().at(0).text, QStringLiteral("Maximum number of iterations exceeded"));
  // The search has tried other concentrations by now, so the 10.0 here must have been put back,
  // and the ratios must fit it again.
  QCOMPARE(system.concentrations("sodium"), (std::vector<double>{10.0, 7.0}));
  QVERIFY(near(shownRatios(dialog), IDEAL_RATIOS));
  QVERIFY(dialog.isVisible());
}

void AdjustuEffOverkBGEDialogTest::unsolvableBGEShowsZeros()
{
  UnsolvableSystem system;
  ModalBoxAnswerer answerer;
  // The first calculation runs in the dialog's constructor, so the answer must be ready before the
  // dialog is created.
  answerer.answerNext(QDialogButtonBox::Ok);

  AdjustuEffOverkBGEDialog dialog(system.backgroundProxy, system.sampleProxy, true, false);

  QCOMPARE(answerer.boxes().size(), 1);
  QCOMPARE(answerer.boxes().at(0).title, QStringLiteral("Calculation error"));
  QCOMPARE(answerer.boxes().at(0).text,
           QStringLiteral("Failed to calculate initial μEff/κBGE. Is your background composition sensible?"));
  QCOMPARE(shownRows(dialog).size(), 1);
  QCOMPARE(shownRows(dialog).at(0).concentration, 6000.0);
  // A failed calculation leaves the row and its concentration in place and shows 0 as the ratio.
  QCOMPARE(shownRatios(dialog), Ratios{0.0});
  QVERIFY(show(dialog));

  // A solvable concentration brings the ratio; Reset goes back to the unsolvable one without a box.
  typeInto(dialog, 0, CONCENTRATION_COLUMN, "10");
  QCOMPARE(answerer.boxes().size(), 1);
  // There is no reference value for sodium alone, so only the sign is checked, which is enough to
  // tell a result from the 0 of a failure.
  QVERIFY(shownRatios(dialog).at(0) > 0.0);
  button(dialog, QDialogButtonBox::Reset)->click();
  // Lets the event loop run for a moment, so that a box opened late would still be counted.
  QTest::qWait(50);
  QCOMPARE(answerer.boxes().size(), 1);
  QCOMPARE(shownRatios(dialog), Ratios{0.0});

  // A typed concentration the solver cannot take stays stored, with ratios 0.
  typeInto(dialog, 0, CONCENTRATION_COLUMN, "10");
  answerer.answerNext(QDialogButtonBox::Ok);
  typeInto(dialog, 0, CONCENTRATION_COLUMN, "7000");
  // The count is cumulative: one box from the opening and one from typing 7000. The later text
  // lacks the word "initial".
  QCOMPARE(answerer.boxes().size(), 2);
  QCOMPARE(answerer.boxes().at(1).title, QStringLiteral("Calculation error"));
  QCOMPARE(answerer.boxes().at(1).text,
           QStringLiteral("Failed to calculate μEff/κBGE. Is your background composition sensible?"));
  // A typed concentration is kept even though the calculation failed, whereas a ratio that cannot
  // be reached puts the old concentration back.
  QCOMPARE(system.concentrations("sodium"), (std::vector<double>{7000.0, 7.0}));
  QCOMPARE(shownRows(dialog).at(0).concentration, 7000.0);
  QCOMPARE(shownRatios(dialog), Ratios{0.0});
}

ZLX_TEST_MAIN(AdjustuEffOverkBGEDialogTest)

#include "adjustueffoverkbgedialogtest.moc"
