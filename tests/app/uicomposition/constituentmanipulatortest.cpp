// Validation of a constituent dialog's input with the reasons shown to the user, the duplicate-name
// check of an added constituent, and the constituent of the data model made from the input or
// shown for editing.

#include "constituentmanipulator.h"

#include "constituentinput.h"
#include "databaseproxy.h"
#include "editconstituentdialog.h"
#include "gdm.h"
#include "gdmbuilder.h"
#include "globalsettings.h"
#include "modalboxanswerer.h"
#include "samplegdmproxy.h"
#include "testmain.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>

#include <limits>

using testing_support::ConstituentInput;
using testing_support::described;

namespace {

using Values = std::vector<double>;

// Each ordering comparison with NaN is false, so a check of the pKa order alone cannot be relied
// on to notice one.
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double INF = std::numeric_limits<double>::infinity();

// The title and the separator as described() joins them, so that a row only has to append the
// message. The two constants below begin with or follow the same form; DESCENDING is built from
// this one, which must therefore be defined first.
const QString PROPERTIES = "Invalid constituent properties|";
const QString DESCENDING = PROPERTIES + "pKa values must be descending from lowest to highest charge";
const QString DUPLICATE_X = "Invalid constituent|Constituent with name \"X\" is already present";

// Glycine as the tests type it: charges -1..1, pKa 9.78 then 2.32.
const ConstituentInput GLYCINE{"glycine", -1, 1, {9.78, 2.32}, {37.4, 0.0, 39.5}, QString()};

// The input is taken by value, so the shared GLYCINE constant keeps its own name.
ConstituentInput named(ConstituentInput input, const QString &name)
{
  input.name = name;
  return input;
}

/*!
 * The sample with the nucleus "X" (0..1) and, complexing with each other, the nucleus "M" (0..2)
 * and the ligand "L" (-1..0, coefficient 0.003); the proxy is the one the analytes table edits.
 */
struct Composition {
  // Members are initialised in the order they are declared. The proxy is built on the sample, so
  // the sample has to come first; it is then also destroyed after the proxy.
  gdm::GDM sample{1};
  SampleGDMProxy proxy{sample, 1.0e-11};
  DatabaseProxy dbProxy; // none open: the working directory holds no database

  Composition()
  {
    using namespace testing_support;
    proxy.insert(gdmNucleus("X", 0, 1));
    proxy.insert(gdmNucleus("M", 0, 2));
    // Charge 0 is the base, so the single pKa 4.0 belongs to charge -1, while the two mobilities
    // belong to -1 and 0.
    proxy.insert(gdmConstituent(gdm::ConstituentType::LIGAND, "L", -1, 0, {4.0}, {20.0, 0.0}, 0.003));
    // Both partners must already be in the sample, since they are looked up by name. "X" is left
    // out and stays free of complexes, which the edit dialog test relies on.
    sample.setComplexation(sample.find("M"), sample.find("L"), gdmComplexation({gdmComplexForm(1, -1)}));
  }
};

/*! What the dialog delivers, to show that a refusal changed none of it. */
QString delivered(const EditConstituentDialog &dialog)
{
  // The pKas come first and the mobilities follow in the same list. For glycine that part of the
  // text is "9.78,2.32,37.4,0,39.5".
  QStringList values;
  for (const double value : dialog.pKas())
    values << QString::number(value);
  for (const double value : dialog.mobilities())
    values << QString::number(value);
  return QStringLiteral("%1|%2|%3..%4|%5|%6")
      .arg(dialog.name())
      .arg(dialog.type())
      .arg(dialog.chargeLow())
      .arg(dialog.chargeHigh())
      .arg(values.join(','))
      .arg(dialog.viscosityCoefficient());
}

// Chooses the slot that checks the dialog. Adding checks the properties and whether the name is
// taken; editing checks the properties only, because the constituent's own name is already in the
// sample.
enum class Validation { ADDING, EDITING };

} // namespace

Q_DECLARE_METATYPE(ConstituentInput)
Q_DECLARE_METATYPE(Validation)

class ConstituentManipulatorTest : public QObject {
  Q_OBJECT

private slots:
  // Qt Test runs this once, before the first test function.
  void initTestCase();

  void propertiesAreChecked_data();
  void propertiesAreChecked();
  void dialogStaysOpenOnRefusal_data();
  void dialogStaysOpenOnRefusal();
  void boxesShowNamesAsPlainText();
  void makesTheConstituent_data();
  void makesTheConstituent();
  void editDialogShowsTheStoredConstituent_data();
  void editDialogShowsTheStoredConstituent();
};

void ConstituentManipulatorTest::initTestCase()
{
  // Has to run first, because the next line already uses globalSettings.
  initSettings();
  // A database path left in the settings must be gone before the tests build their DatabaseProxy
  // objects.
  globalSettings->remove("userDbPath");
}

void ConstituentManipulatorTest::propertiesAreChecked_data()
{
  QTest::addColumn<bool>("unchanged"); // the new dialog as it opens
  QTest::addColumn<ConstituentInput>("input");
  QTest::addColumn<QStringList>("boxes");

  // The empty input is not used in this row: the dialog is checked just as it opens, and its name
  // is still empty.
  QTest::newRow("new dialog") << true << ConstituentInput{} << QStringList{PROPERTIES + "Constituent must have a name"};
  // No other check runs for an empty name.
  QTest::newRow("no name, falling pKas") << false << ConstituentInput{"", -1, 1, {4.2, 9.5}, {20.0, 0.0, 30.0}, "abc"}
                                         << QStringList{PROPERTIES + "Constituent must have a name"};
  // The base charge 0 is skipped, so 9.5 belongs to charge -1 and 4.2 to charge 1.
  QTest::newRow("descending pKas") << false << ConstituentInput{"A", -1, 1, {9.5, 4.2}, {20.0, 0.0, 30.0}, QString()}
                                   << QStringList{};
  QTest::newRow("ascending pKas") << false << ConstituentInput{"A", -1, 1, {4.2, 9.5}, {20.0, 0.0, 30.0}, QString()}
                                  << QStringList{DESCENDING};
  // The pKas must fall strictly; two equal values are refused with the same reason as rising ones.
  QTest::newRow("equal pKas") << false << ConstituentInput{"A", -1, 1, {4.2, 4.2}, {20.0, 0.0, 30.0}, QString()}
                              << QStringList{DESCENDING};
  QTest::newRow("three falling pKas") << false
                                      << ConstituentInput{"A",      -3, 0, {12.67, 7.21, 2.16}, {71.5, 61.4, 34.6, 0.0},
                                                          QString()}
                                      << QStringList{};
  // The first pair, 12.67 and 7.21, is in order and only 7.21 and 8.0 are not, so the check has to
  // cover each neighbouring pair.
  QTest::newRow("last pair rising") << false
                                    << ConstituentInput{"A",      -3, 0, {12.67, 7.21, 8.0}, {71.5, 61.4, 34.6, 0.0},
                                                        QString()}
                                    << QStringList{DESCENDING};
  // The dialog delivers -1 for a custom coefficient that is not a number.
  QTest::newRow("custom coefficient not a number")
      << false << ConstituentInput{"A", -1, 1, {9.78, 2.32}, {37.4, 0.0, 39.5}, "abc"}
      << QStringList{PROPERTIES + "Viscosity coefficient must not be negative"};
  // The same 0 is wrong for charge -1 and right for charge 0, so only one reason is shown.
  QTest::newRow("new charge without mobility")
      << false << ConstituentInput{"A", -1, 0, {4.76}, {0.0, 0.0}, QString()}
      << QStringList{PROPERTIES + "Mobilities for charges other than zero must be positive"};
  QTest::newRow("neutral form moving") << false << ConstituentInput{"A", 0, 1, {8.0}, {5.0, 30.0}, QString()}
                                       << QStringList{PROPERTIES + "Mobility for charge zero must be zero"};
  // Qt's number parser takes "inf" and "nan"; the data model refuses both.
  QTest::newRow("infinite mobility") << false << ConstituentInput{"A", -1, 0, {4.76}, {INF, 0.0}, QString()}
                                     << QStringList{PROPERTIES + "Mobilities must be finite"};
  // The NaN is the pKa of charge -1. The expected reason is that the value is not finite, and no
  // second box about the order may follow.
  QTest::newRow("pKa not a number") << false << ConstituentInput{"A", -1, 1, {NaN, 2.32}, {37.4, 0.0, 39.5}, QString()}
                                    << QStringList{PROPERTIES + "pKa values must be finite"};
  // Unlike "abc", which arrives as -1 and is refused as negative, "nan" is parsed as a number and
  // needs the check for finite values.
  QTest::newRow("coefficient not a number") << false << ConstituentInput{"A", -1, 0, {4.76}, {42.4, 0.0}, "nan"}
                                            << QStringList{PROPERTIES + "Viscosity coefficient must be finite"};
  // The libraries would see only the text before the NUL.
  QTest::newRow("NUL in the name") << false << named(GLYCINE, QStringLiteral("gly") + QChar(0) + "cine")
                                   << QStringList{PROPERTIES + "Name of constituent must not contain NUL characters"};
}

void ConstituentManipulatorTest::propertiesAreChecked()
{
  QFETCH(bool, unchanged);
  QFETCH(ConstituentInput, input);
  QFETCH(QStringList, boxes);

  DatabaseProxy dbProxy;
  EditConstituentDialog dialog(dbProxy, true);
  if (!unchanged)
    testing_support::fill(dialog, input);

  ModalBoxAnswerer answerer;
  // The answers must be lined up before the check starts, because the check does not return until
  // its modal boxes are closed.
  testing_support::answerBoxes(answerer, boxes.size());
  // Called without a manipulator or a sample, so only the properties are judged here; a duplicate
  // name cannot be noticed.
  const bool valid = ConstituentManipulator::validateConstituentProperties(&dialog);

  QCOMPARE(described(answerer.boxes()), boxes);
  // The result and the boxes must agree: input is valid exactly when no box was shown.
  QCOMPARE(valid, boxes.isEmpty());
  for (const ModalBoxAnswerer::Box &box : answerer.boxes())
    QCOMPARE(box.icon, QMessageBox::Warning);
}

void ConstituentManipulatorTest::dialogStaysOpenOnRefusal_data()
{
  QTest::addColumn<Validation>("validation");
  QTest::addColumn<ConstituentInput>("input");
  QTest::addColumn<QStringList>("boxes"); // none: the dialog is accepted

  // The name is already in the sample and the pKas rise, so this input breaks both rules when
  // added but only the second when edited.
  const ConstituentInput risingX{"X", -1, 1, {4.2, 9.5}, {20.0, 0.0, 30.0}, QString()};
  QTest::newRow("new name") << Validation::ADDING << named(GLYCINE, "Y") << QStringList{};
  QTest::newRow("name present") << Validation::ADDING << named(GLYCINE, "X") << QStringList{DUPLICATE_X};
  // Both reasons, in turn.
  QTest::newRow("name present, rising pKas") << Validation::ADDING << risingX << QStringList{DESCENDING, DUPLICATE_X};
  // Names are case-sensitive.
  QTest::newRow("name in another case") << Validation::ADDING << named(GLYCINE, "x") << QStringList{};
  // An empty name gives one box only; the duplicate check adds no second reason.
  QTest::newRow("no name") << Validation::ADDING << ConstituentInput{"", 0, 0, {}, {0.0}, QString()}
                           << QStringList{PROPERTIES + "Constituent must have a name"};
  // An edited constituent keeps its own name.
  QTest::newRow("edit keeps its name") << Validation::EDITING << named(GLYCINE, "X") << QStringList{};
  QTest::newRow("edit, rising pKas") << Validation::EDITING << risingX << QStringList{DESCENDING};
}

void ConstituentManipulatorTest::dialogStaysOpenOnRefusal()
{
  QFETCH(Validation, validation);
  QFETCH(ConstituentInput, input);
  QFETCH(QStringList, boxes);

  // Declared first so that it is destroyed last: the manipulator and the dialog below are built on
  // its proxies.
  Composition composition;
  ConstituentManipulator manipulator(composition.proxy, false);
  EditConstituentDialog dialog(composition.dbProxy, false);
  // The dialog asks for a verdict through this signal when OK is pressed. The connected slot alone
  // decides whether the name is compared with those in the sample.
  connect(&dialog, &EditConstituentDialog::validateInput, &manipulator,
          validation == Validation::ADDING ? &ConstituentManipulator::onValidateConstituentInput
                                           : &ConstituentManipulator::onValidateConstituentInputUpdate);
  testing_support::fill(dialog, input);
  // Recorded before OK is pressed, so that the last check shows whether validation altered any of
  // the input.
  const QString before = delivered(dialog);
  dialog.show();

  ModalBoxAnswerer answerer;
  testing_support::answerBoxes(answerer, boxes.size());
  // The click returns only after the validation and its boxes are finished, so the results can be
  // read straight away.
  dialog.findChild<QDialogButtonBox *>("bbox_dlgCtrls")->button(QDialogButtonBox::Ok)->click();

  QCOMPARE(described(answerer.boxes()), boxes);
  QCOMPARE(dialog.isVisible(), !boxes.isEmpty());
  // Rejected is also the result of a dialog that has not been closed yet. Together with the
  // visibility check above, it means that the dialog is still open, not that it was cancelled.
  QCOMPARE(dialog.result(), int(boxes.isEmpty() ? QDialog::Accepted : QDialog::Rejected));
  QCOMPARE(delivered(dialog), before);
}

void ConstituentManipulatorTest::boxesShowNamesAsPlainText()
{
  Composition composition;
  // With automatic text detection a message box could take this name for rich text and show a bold
  // x without its tags.
  const QString markup = "<b>x</b>";
  // The name must already be in the sample, since it is the duplicate box that quotes it.
  QVERIFY(composition.proxy.insert(testing_support::gdmNucleus(markup.toStdString(), 0, 0)));
  ConstituentManipulator manipulator(composition.proxy, false);
  EditConstituentDialog dialog(composition.dbProxy, false);
  testing_support::fill(dialog, named(GLYCINE, markup));

  ModalBoxAnswerer answerer;
  Qt::TextFormat format = Qt::AutoText;
  // The text format and the parent start with values that the checks below refuse, so the test
  // cannot pass if the box was never inspected.
  QWidget *parent = &dialog;
  // Format and parent have to be read while the box is open. This handler takes the place of a
  // plain answer, so it must also press OK itself, or the box would keep waiting.
  answerer.actOnNext([&format, &parent](QWidget *box) {
    format = qobject_cast<QMessageBox *>(box)->textFormat();
    parent = box->parentWidget();
    qobject_cast<QMessageBox *>(box)->button(QMessageBox::Ok)->click();
  });
  answerer.answerNext(QDialogButtonBox::Ok); // an unexpected second box
  // Starts as true, so the slot has to write the refusal itself.
  bool ok = true;
  manipulator.onValidateConstituentInput(&dialog, &ok);

  QVERIFY(!ok);
  QCOMPARE(described(answerer.boxes()),
           QStringList{"Invalid constituent|Constituent with name \"<b>x</b>\" is already present"});
  QCOMPARE(format, Qt::PlainText);
  QCOMPARE(parent, nullptr);
}

// The first column is the position in the type box: item 0 is a nucleus and item 1 a ligand.
void ConstituentManipulatorTest::makesTheConstituent_data()
{
  QTest::addColumn<int>("typeItem");
  QTest::addColumn<bool>("ligand");

  QTest::newRow("nucleus") << 0 << false;
  QTest::newRow("ligand") << 1 << true;
}

void ConstituentManipulatorTest::makesTheConstituent()
{
  QFETCH(int, typeItem);
  QFETCH(bool, ligand);

  DatabaseProxy dbProxy;
  EditConstituentDialog dialog(dbProxy, true);
  // The custom coefficient makes fill() choose the last preset and type the text, so 0.0025 must
  // arrive through the custom box. The name has a letter outside ASCII to test its conversion.
  testing_support::fill(dialog, {"gly\u00e7ine", -1, 1, {9.78, 2.32}, {37.4, 0.0, 39.5}, "0.0025"});
  dialog.findChild<QComboBox *>("qcbox_type")->setCurrentIndex(typeItem);

  const gdm::Constituent constituent = ConstituentManipulator::makeConstituent(&dialog);
  QCOMPARE(constituent.type(), ligand ? gdm::ConstituentType::LIGAND : gdm::ConstituentType::NUCLEUS);
  // The letter takes two bytes in UTF-8. The i that follows ends the second hex escape; a letter
  // from a to f there would be read as part of it.
  QCOMPARE(constituent.name(), std::string("gly\xc3\xa7ine")); // UTF-8
  const gdm::PhysicalProperties &properties = constituent.physicalProperties();
  QCOMPARE(properties.charges().low(), -1);
  QCOMPARE(properties.charges().high(), 1);
  QCOMPARE(properties.pKas(), (Values{9.78, 2.32}));
  QCOMPARE(properties.mobilities(), (Values{37.4, 0.0, 39.5}));
  QCOMPARE(properties.viscosityCoefficient(), 0.0025);
}

void ConstituentManipulatorTest::editDialogShowsTheStoredConstituent_data()
{
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("viscosityCorrection");
  QTest::addColumn<QString>("type");
  QTest::addColumn<bool>("typeEditable");
  QTest::addColumn<QString>("preset");

  // Only a constituent without complexes may change its type. "M" and "L" form a complex with each
  // other, so the type box is locked for both.
  QTest::newRow("free nucleus") << "X" << false << "Nucleus" << true << "Very small compound (k = 0)";
  QTest::newRow("complexing nucleus") << "M" << true << "Nucleus" << false << "Very small compound (k = 0)";
  // The stored coefficient 0.003 matches one of the presets, so that preset is selected by its
  // name.
  QTest::newRow("complexing ligand") << "L" << true << "Ligand" << false << "Large compound (k = 0.003)";
}

void ConstituentManipulatorTest::editDialogShowsTheStoredConstituent()
{
  QFETCH(QString, name);
  QFETCH(bool, viscosityCorrection);
  QFETCH(QString, type);
  QFETCH(bool, typeEditable);
  QFETCH(QString, preset);

  Composition composition;
  const ConstituentManipulator manipulator(composition.proxy, viscosityCorrection);
  const std::unique_ptr<EditConstituentDialog> dialog =
      manipulator.makeEditDialog(name.toStdString(), composition.proxy, composition.dbProxy);
  // A child widget counts as visible only once its window is shown. Without this call the
  // viscosity group would look hidden in each row.
  dialog->show();

  // With no parent widget, the unique_ptr is the only owner of the dialog.
  QCOMPARE(dialog->parentWidget(), nullptr);
  QCOMPARE(dialog->name(), name);
  QCOMPARE(dialog->findChild<QComboBox *>("qcbox_type")->currentText(), type);
  QCOMPARE(dialog->findChild<QComboBox *>("qcbox_type")->isEnabled(), typeEditable);
  QCOMPARE(dialog->findChild<QComboBox *>("qcbox_viscosityCoefficient")->currentText(), preset);
  QCOMPARE(dialog->findChild<QGroupBox *>("qgbox_viscosity")->isVisible(), viscosityCorrection);
  QVERIFY(!dialog->findChild<QPushButton *>("qpb_pickFromDB")->isEnabled());

  // Unchanged, the dialog gives back the stored constituent.
  const gdm::Constituent stored = composition.proxy.get(name.toStdString());
  // Opening the dialog and reading it back must lose nothing. Otherwise pressing OK without a
  // change would still alter the sample. The name was already compared above.
  const gdm::Constituent shown = ConstituentManipulator::makeConstituent(dialog.get());
  QCOMPARE(shown.type(), stored.type());
  QCOMPARE(shown.physicalProperties().charges().low(), stored.physicalProperties().charges().low());
  QCOMPARE(shown.physicalProperties().charges().high(), stored.physicalProperties().charges().high());
  QCOMPARE(shown.physicalProperties().pKas(), stored.physicalProperties().pKas());
  QCOMPARE(shown.physicalProperties().mobilities(), stored.physicalProperties().mobilities());
  QCOMPARE(shown.physicalProperties().viscosityCoefficient(), stored.physicalProperties().viscosityCoefficient());
}

ZLX_TEST_MAIN(ConstituentManipulatorTest)

#include "constituentmanipulatortest.moc"
