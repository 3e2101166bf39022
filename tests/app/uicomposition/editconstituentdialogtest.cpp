// The constituent dialog: what a new and a stored constituent show, the viscosity presets and the
// custom coefficient, OK asking the owner's validator, and filling name and charges from the
// database. Values of the shipped database are those of data/constituents.csv (glycine: charges
// -1..1, pKa -1:9.78 and 1:2.32, mobilities 37.4, 0, 39.5).

#include "editconstituentdialog.h"

#include "constituentinput.h"
#include "databaseproxy.h"
#include "editchargeswidget.h"
#include "gdmphysicalproperties.h"
#include "globalsettings.h"
#include "modalboxanswerer.h"
#include "modifyconstituentchargepushbutton.h"
#include "pickconstituentfromdbdialog.h"
#include "requiredchild.h"
#include "returnacceptabletableview.h"
#include "testmain.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>

#include <memory>

using testing_support::child;
using testing_support::ConstituentInput;

namespace {

using Values = std::vector<double>;

/*! The database proxy over the shipped database, or closed when \p open is false. */
std::unique_ptr<DatabaseProxy> databaseProxy(const bool open)
{
  // The path has to be stored before the proxy is constructed. It points to the copy that
  // initTestCase() puts in the current directory, or to a file that this test never creates.
  globalSettings->setValue("userDbPath", QDir::current().absoluteFilePath(open ? "shipped.sql" : "missing.sql"));
  return std::make_unique<DatabaseProxy>();
}

// Reads column 1 of the charges model from top to bottom, that is by ascending charge, with "-"
// for the charge that has no pKa.
QStringList shownPKas(const EditConstituentDialog &dialog)
{
  const ConstituentChargesModel &model = dialog.findChild<EditChargesWidget *>()->model();
  QStringList shown;
  for (int row = 0; row < model.rowCount(); ++row)
    shown << model.data(model.index(row, 1)).toString();
  return shown;
}

// Low row first, then high row, as add low, remove low, add high, remove high for the usual
// layout; items that are not charge buttons are skipped.
QStringList chargeButtonTexts(const EditConstituentDialog &dialog)
{
  QStringList texts;
  for (const char *row : {"qhlay_lowChargeButtons", "qhlay_highChargeButtons"}) {
    const auto *layout = dialog.findChild<QHBoxLayout *>(row);
    for (int item = 0; item < layout->count(); ++item) {
      if (const auto *button = qobject_cast<ModifyConstituentChargePushButton *>(layout->itemAt(item)->widget()))
        texts << button->text();
    }
  }
  return texts;
}

/*! Name, type, charges and coefficient as the dialog delivers them. */
QString delivered(const EditConstituentDialog &dialog)
{
  // An empty list gives an empty text, so a constituent without pKas shows as two adjacent bars in
  // delivered().
  const auto joined = [](const Values &values) {
    QStringList texts;
    for (const double value : values)
      texts << QString::number(value);
    return texts.join(',');
  };
  // The fields are name, type number, charge range, mobilities, pKas and coefficient. Glycine as a
  // ligand with k = 0.002 reads "glycine|1|-1..1|37.4,0,39.5|9.78,2.32|0.002". One string lets a
  // single comparison cover the whole dialog.
  return QStringLiteral("%1|%2|%3..%4|%5|%6|%7")
      .arg(dialog.name())
      .arg(dialog.type())
      .arg(dialog.chargeLow())
      .arg(dialog.chargeHigh())
      .arg(joined(dialog.mobilities()), joined(dialog.pKas()))
      .arg(dialog.viscosityCoefficient());
}

// How the test leaves the picker: with OK while several rows match and none is selected, or with
// Cancel.
enum class PickerAnswer { SEVERAL_ROWS_OK, CANCEL };

} // namespace

Q_DECLARE_METATYPE(PickerAnswer)

class EditConstituentDialogTest : public QObject {
  Q_OBJECT

private slots:
  // Qt Test runs this once before the other test functions, so the database copy exists by the
  // time databaseProxy(true) names it.
  void initTestCase();

  void newDialogDelivers_data();
  void newDialogDelivers();
  void viscosityPresets();
  void storedConstituent_data();
  void storedConstituent();
  void switchingPresets();
  void customCoefficient_data();
  void customCoefficient();
  void okAsksTheValidator_data();
  void okAsksTheValidator();
  void databaseButtons_data();
  void databaseButtons();
  void pickFillsNameAndCharges();
  void pickWithoutChoiceChangesNothing_data();
  void pickWithoutChoiceChangesNothing();
};

void EditConstituentDialogTest::initTestCase()
{
  initSettings();
  // The tests work on a copy, so the shipped database is not touched. QFile::copy() does not
  // overwrite, so a shipped.sql left in the current directory makes the whole test fail here.
  QVERIFY(QFile::copy(ZLX_SHIPPED_DATABASE, "shipped.sql"));
  // A copy takes over the permissions of its source, which may be read-only; write access is
  // therefore granted explicitly.
  QVERIFY(QFile::setPermissions("shipped.sql", QFile::ReadOwner | QFile::WriteOwner));
}

void EditConstituentDialogTest::newDialogDelivers_data()
{
  QTest::addColumn<bool>("viscosityCorrection");

  QTest::newRow("viscosity correction off") << false;
  QTest::newRow("viscosity correction on") << true;
}

void EditConstituentDialogTest::newDialogDelivers()
{
  QFETCH(bool, viscosityCorrection);

  const auto dbProxy = databaseProxy(true);
  EditConstituentDialog dialog(*dbProxy, viscosityCorrection);
  // isVisible() is true only for a widget whose parents are shown too, so the check of the
  // viscosity group at the end depends on this call.
  dialog.show();

  QCOMPARE(dialog.windowTitle(), QStringLiteral("Edit constituent properties"));
  // Reads as: empty name, type 0, the single charge 0 with mobility 0, no pKa, coefficient 0.
  QCOMPARE(delivered(dialog), QStringLiteral("|0|0..0|0||0"));
  QCOMPARE(child<QComboBox>(dialog, "qcbox_type")->currentText(), QStringLiteral("Nucleus"));
  // The item data must hold the enumeration type itself and not a plain int, which is why the type
  // name is compared.
  QCOMPARE(child<QComboBox>(dialog, "qcbox_type")->currentData().typeName(), "IConstituentEditor::ConstituentType");
  QVERIFY(child<QComboBox>(dialog, "qcbox_type")->isEnabled());
  QCOMPARE(shownPKas(dialog), QStringList{"-"});
  // The coefficient is read whether its group shows or not.
  QCOMPARE(child<QGroupBox>(dialog, "qgbox_viscosity")->isVisible(), viscosityCorrection);
}

void EditConstituentDialogTest::viscosityPresets()
{
  const auto dbProxy = databaseProxy(false);
  EditConstituentDialog dialog(*dbProxy, true);
  const auto *presets = child<QComboBox>(dialog, "qcbox_viscosityCoefficient");

  QStringList texts;
  QVariantList data;
  for (int index = 0; index < presets->count(); ++index) {
    texts << presets->itemText(index);
    data << presets->itemData(index);
  }
  QCOMPARE(texts, (QStringList{"Very small compound (k = 0)", "Small compound (k = 0.0001)",
                               "Large compound (k = 0.003)", "Custom compound"}));
  // The first three entries carry the k that their text names; "Custom compound" has no k of its
  // own and carries -1.
  QCOMPARE(data, (QVariantList{0.0, 0.0001, 0.003, -1}));
  // A new dialog starts on a preset, and the coefficient can be typed only under "Custom
  // compound".
  QVERIFY(child<QLineEdit>(dialog, "qle_customCoefficient")->isReadOnly());
}

void EditConstituentDialogTest::storedConstituent_data()
{
  QTest::addColumn<double>("coefficient");
  QTest::addColumn<bool>("typeEditable");
  QTest::addColumn<QString>("preset");
  QTest::addColumn<bool>("readOnly");
  QTest::addColumn<QString>("shown");

  // The preset is found from the stored coefficient. A value equal to one of the three presets
  // selects it and locks the field; any other, such as 0.002, selects "Custom compound" and leaves
  // the field editable.
  QTest::newRow("large compound") << 0.003 << true << "Large compound (k = 0.003)" << true << "0.003";
  QTest::newRow("very small compound") << 0.0 << true << "Very small compound (k = 0)" << true << "0";
  QTest::newRow("small compound") << 0.0001 << false << "Small compound (k = 0.0001)" << true << "0.0001";
  QTest::newRow("no preset") << 0.002 << false << "Custom compound" << false << "0.002";
  // Shown with five significant digits, delivered as stored: an edit that changes nothing must not
  // round the coefficient.
  QTest::newRow("more digits than shown") << 0.0012345678 << false << "Custom compound" << false << "0.0012346";
}

void EditConstituentDialogTest::storedConstituent()
{
  QFETCH(double, coefficient);
  QFETCH(bool, typeEditable);
  QFETCH(QString, preset);
  QFETCH(bool, readOnly);
  QFETCH(QString, shown);

  const auto dbProxy = databaseProxy(true);
  const gdm::PhysicalProperties properties(gdm::ChargeInterval(-1, 1), {9.78, 2.32}, {37.4, 0.0, 39.5}, coefficient);
  EditConstituentDialog dialog(*dbProxy, "glycine", IConstituentEditor::LIGAND, properties, typeEditable, true);

  QCOMPARE(child<QComboBox>(dialog, "qcbox_viscosityCoefficient")->currentText(), preset);
  QCOMPARE(child<QLineEdit>(dialog, "qle_customCoefficient")->isReadOnly(), readOnly);
  QCOMPARE(child<QLineEdit>(dialog, "qle_customCoefficient")->text(), shown);
  // The field shows 0.0012345678 as 0.0012346, so a coefficient read back from the text would fail
  // here.
  QVERIFY(dialog.viscosityCoefficient() == coefficient); // exactly, not only to QCOMPARE's 12 digits
  QCOMPARE(child<QComboBox>(dialog, "qcbox_type")->currentText(), QStringLiteral("Ligand"));
  QCOMPARE(child<QComboBox>(dialog, "qcbox_type")->isEnabled(), typeEditable);
  // Type 1 is the ligand. The expected coefficient is formatted the same way as in delivered(), so
  // rounding affects both sides alike, and only the exact comparison above can detect lost digits.
  QCOMPARE(delivered(dialog), QStringLiteral("glycine|1|-1..1|37.4,0,39.5|9.78,2.32|%1").arg(coefficient));
  QCOMPARE(shownPKas(dialog), (QStringList{"9.78", "-", "2.32"}));
  QCOMPARE(chargeButtonTexts(dialog), (QStringList{"Add (-2)", "Remove (-1)", "Add (2)", "Remove (1)"}));

  // Under a preset the field is read-only for the user, but setText() would still change it, so
  // the edit is tried only on the custom rows. Once the text changes, the new text counts and the
  // stored value no longer does.
  if (!readOnly) {
    child<QLineEdit>(dialog, "qle_customCoefficient")->setText("0.5");
    QCOMPARE(dialog.viscosityCoefficient(), 0.5);
  }
}

void EditConstituentDialogTest::switchingPresets()
{
  const auto dbProxy = databaseProxy(false);
  EditConstituentDialog dialog(*dbProxy, true);
  auto *presets = child<QComboBox>(dialog, "qcbox_viscosityCoefficient");
  auto *field = child<QLineEdit>(dialog, "qle_customCoefficient");

  // Index 3 is "Custom compound" and index 1 is "Small compound (k = 0.0001)", in the order that
  // viscosityPresets() checks.
  presets->setCurrentIndex(3);
  QVERIFY(!field->isReadOnly());
  field->setText("5");
  QCOMPARE(dialog.viscosityCoefficient(), 5.0);

  // A preset overwrites the typed value; back on "Custom compound" the preset's value stays.
  presets->setCurrentIndex(1);
  QVERIFY(field->isReadOnly());
  QCOMPARE(field->text(), QStringLiteral("0.0001"));
  presets->setCurrentIndex(3);
  QVERIFY(!field->isReadOnly());
  QCOMPARE(field->text(), QStringLiteral("0.0001"));
  QCOMPARE(dialog.viscosityCoefficient(), 0.0001);
}

void EditConstituentDialogTest::customCoefficient_data()
{
  QTest::addColumn<QString>("typed");
  QTest::addColumn<double>("coefficient");

  // The C locale groups digits with commas.
  QTest::newRow("group separator") << "1,000" << 1000.0;
  QTest::newRow("decimals") << "0.0025" << 0.0025;
  // Negative numbers are delivered as typed; the dialog does not refuse them here.
  QTest::newRow("negative") << "-2" << -2.0;
  // Text that cannot be read as a number, the empty text included, is delivered as -1.
  QTest::newRow("not a number") << "abc" << -1.0;
  QTest::newRow("empty") << "" << -1.0;
}

void EditConstituentDialogTest::customCoefficient()
{
  QFETCH(QString, typed);
  QFETCH(double, coefficient);

  const auto dbProxy = databaseProxy(false);
  EditConstituentDialog dialog(*dbProxy, true);
  // The remaining input is a plain valid constituent, charge 0 with one mobility and no pKa, so
  // that only the typed coefficient differs between the rows.
  testing_support::fill(dialog, {"X", 0, 0, {}, {0.0}, typed});

  QCOMPARE(dialog.viscosityCoefficient(), coefficient);
}

void EditConstituentDialogTest::okAsksTheValidator_data()
{
  QTest::addColumn<bool>("validatorConnected");
  QTest::addColumn<bool>("verdict");
  QTest::addColumn<bool>("byCtrlReturn"); // in the charges table, instead of OK

  // With nobody connected to validateInput the verdict counts as a refusal, so OK must leave the
  // dialog open.
  QTest::newRow("no validator") << false << false << false;
  QTest::newRow("refused") << true << false << false;
  QTest::newRow("accepted") << true << true << false;
  QTest::newRow("Ctrl+Return, refused") << true << false << true;
  QTest::newRow("Ctrl+Return, accepted") << true << true << true;
}

void EditConstituentDialogTest::okAsksTheValidator()
{
  QFETCH(bool, validatorConnected);
  QFETCH(bool, verdict);
  QFETCH(bool, byCtrlReturn);

  const auto dbProxy = databaseProxy(false);
  EditConstituentDialog dialog(*dbProxy, false);
  // Records the sender of each request, so the comparison below checks both that the dialog passes
  // itself and that it asks exactly once.
  QVector<const EditConstituentDialog *> asked;
  if (validatorConnected) {
    // Sender and receiver live in the same thread, so the lambda runs as a direct call and has
    // written the verdict through the pointer before the emission returns to the dialog.
    connect(&dialog, &EditConstituentDialog::validateInput, &dialog,
            [&asked, verdict](const EditConstituentDialog *me, bool *ok) {
              asked << me;
              *ok = verdict;
            });
  }
  QSignalSpy finished(&dialog, &QDialog::finished);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));

  if (byCtrlReturn) {
    // Here the key goes to the table itself with no cell editor open; the charges widget has its
    // own test for a key pressed inside an editor.
    auto *table = child<ReturnAcceptableTableView>(dialog, "qtblView_charges");
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Return, Qt::ControlModifier);
  } else {
    child<QDialogButtonBox>(dialog, "bbox_dlgCtrls")->button(QDialogButtonBox::Ok)->click();
  }

  QCOMPARE(asked, validatorConnected ? QVector<const EditConstituentDialog *>{&dialog}
                                     : QVector<const EditConstituentDialog *>{});
  // finished is emitted only when the dialog closes: once for an accepted input, not at all for a
  // refused or unanswered one, which leaves the dialog on screen.
  QCOMPARE(finished.size(), verdict ? 1 : 0);
  QCOMPARE(dialog.isVisible(), !verdict);
  // The result code says something only after the dialog has closed, so it is checked for the
  // accepted rows alone.
  if (verdict)
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void EditConstituentDialogTest::databaseButtons_data()
{
  QTest::addColumn<bool>("databaseOpen");

  QTest::newRow("open database") << true;
  QTest::newRow("no database") << false;
}

void EditConstituentDialogTest::databaseButtons()
{
  QFETCH(bool, databaseOpen);

  const auto dbProxy = databaseProxy(databaseOpen);
  EditConstituentDialog dialog(*dbProxy, false);
  QVector<const EditConstituentDialog *> addToDatabase;
  connect(&dialog, &EditConstituentDialog::addToDatabase, &dialog,
          [&addToDatabase](const EditConstituentDialog *me) { addToDatabase << me; });
  dialog.show();

  auto *pick = child<QPushButton>(dialog, "qpb_pickFromDB");
  auto *add = child<QPushButton>(dialog, "qpb_addToDatabase");
  // Both buttons need the database, so they follow whether it could be opened.
  QCOMPARE(pick->isEnabled(), databaseOpen);
  QCOMPARE(add->isEnabled(), databaseOpen);

  // A click() on a disabled button does nothing, so without a database the signal must not arrive
  // and the list stays empty.
  add->click();
  QCOMPARE(addToDatabase,
           databaseOpen ? QVector<const EditConstituentDialog *>{&dialog} : QVector<const EditConstituentDialog *>{});
  // Adding to the database is no OK: the dialog stays open for further editing.
  QVERIFY(dialog.isVisible());
}

void EditConstituentDialogTest::pickFillsNameAndCharges()
{
  const auto dbProxy = databaseProxy(true);
  EditConstituentDialog dialog(*dbProxy, true);
  // Index 1 is the ligand, which differs from the default type 0, so a type reset by the pick
  // would show up below.
  child<QComboBox>(dialog, "qcbox_type")->setCurrentIndex(1);
  // The charges, their values and the name all differ from glycine's, so whatever the pick fails
  // to replace is visible in delivered().
  testing_support::fill(dialog, {"my acid", -2, 0, {5.0, 3.0}, {50.0, 25.0, 0.0}, "0.002"});
  dialog.show();

  ModalBoxAnswerer answerer;
  // The answer has to be prepared before the button is clicked, since the modal picker runs inside
  // that click and control comes back only after it has closed.
  answerer.actOnNext([](QWidget *picker) {
    // A failed QVERIFY returns from the lambda only, not from the test function; the picker would
    // then not be answered by the lines below.
    QVERIFY(qobject_cast<PickConstituentFromDBDialog *>(picker) != nullptr);
    // The full name is enough for the pick: OK is pressed without selecting a row, unlike "glyc"
    // in the next test, which leaves several candidates.
    child<QLineEdit>(*picker, "qle_constituentName")->setText("glycine");
    child<QDialogButtonBox>(*picker, "buttonBox")->button(QDialogButtonBox::Ok)->click();
  });
  child<QPushButton>(dialog, "qpb_pickFromDB")->click();

  QCOMPARE(answerer.boxes().size(), 1);
  // Name and charges from the database, type and coefficient as they were.
  QCOMPARE(delivered(dialog), QStringLiteral("glycine|1|-1..1|37.4,0,39.5|9.78,2.32|0.002"));
  QCOMPARE(shownPKas(dialog), (QStringList{"9.78", "-", "2.32"}));
  QCOMPARE(chargeButtonTexts(dialog), (QStringList{"Add (-2)", "Remove (-1)", "Add (2)", "Remove (1)"}));
  // 0.002 is no preset, so the selection must still be the custom one after the charges were
  // replaced.
  QCOMPARE(child<QComboBox>(dialog, "qcbox_viscosityCoefficient")->currentText(), QStringLiteral("Custom compound"));
  QVERIFY(dialog.isVisible());
}

void EditConstituentDialogTest::pickWithoutChoiceChangesNothing_data()
{
  QTest::addColumn<PickerAnswer>("answer");

  QTest::newRow("cancelled") << PickerAnswer::CANCEL;
  QTest::newRow("several rows, none selected") << PickerAnswer::SEVERAL_ROWS_OK;
}

void EditConstituentDialogTest::pickWithoutChoiceChangesNothing()
{
  QFETCH(PickerAnswer, answer);

  const auto dbProxy = databaseProxy(true);
  EditConstituentDialog dialog(*dbProxy, false);
  testing_support::fill(dialog, {"my acid", -2, 0, {5.0, 3.0}, {50.0, 25.0, 0.0}, QString()});
  // Taken after the fill and before the picker opens, so the test needs no fixed expected text and
  // notices a change in any delivered field.
  const QString before = delivered(dialog);
  dialog.show();

  ModalBoxAnswerer answerer;
  answerer.actOnNext([answer](QWidget *picker) {
    // Both answers filter by the same text, so Cancel is also tried while there are matching rows
    // it could wrongly take over.
    child<QLineEdit>(*picker, "qle_constituentName")->setText("glyc");
    const auto button = answer == PickerAnswer::CANCEL ? QDialogButtonBox::Cancel : QDialogButtonBox::Ok;
    child<QDialogButtonBox>(*picker, "buttonBox")->button(button)->click();
  });
  child<QPushButton>(dialog, "qpb_pickFromDB")->click();

  // Shows that the picker really opened; without this check an ineffective button would pass as
  // "nothing changed".
  QCOMPARE(answerer.boxes().size(), 1);
  QCOMPARE(delivered(dialog), before);
}

ZLX_TEST_MAIN(EditConstituentDialogTest)

#include "editconstituentdialogtest.moc"
