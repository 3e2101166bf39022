/*
 * Builds the dialog around a charges editor that is handed in ready-made, so the two public
 * constructors differ in the editor they create and the fields they fill afterwards. The getters
 * read the widgets directly and therefore give what is shown at the time of the call. OK and the
 * accept request of the charges table meet in one slot, which closes the dialog only after a
 * positive verdict. The viscosity coefficient is read from its line edit; choosing a preset merely
 * writes into that field and locks it.
 */
#include "editconstituentdialog.h"

#include "databaseconstituentsphyspropstablemodel.h"
#include "databaseproxy.h"
#include "doubletostringconvertor.h"
#include "editchargeswidget.h"
#include "gdmphysicalproperties.h"
#include "pickconstituentfromdbdialog.h"
#include "typednumber.h"
#include "ui_editconstituentdialog.h"

namespace {

// Where the charges editor goes in the dialog's vertical layout: below the database buttons.
constexpr int CHARGES_EDITOR_POSITION = 3;

// Item data of the preset that leaves the coefficient to the user.
constexpr int CUSTOM_COEFFICIENT = -1;

} // namespace

EditConstituentDialog::EditConstituentDialog(DatabaseProxy &dbProxy, const bool viscosityCorrectionEnabled,
                                             QWidget *parent)
    : EditConstituentDialog(dbProxy, std::make_unique<EditChargesWidget>(), viscosityCorrectionEnabled, parent)
{
}

EditConstituentDialog::EditConstituentDialog(DatabaseProxy &dbProxy, const QString &name, const ConstituentType type,
                                             const gdm::PhysicalProperties &properties, const bool typeEditable,
                                             const bool viscosityCorrectionEnabled)
    : EditConstituentDialog(dbProxy, std::make_unique<EditChargesWidget>(properties), viscosityCorrectionEnabled,
                            nullptr)
{
  m_ui->qle_name->setText(name);
  for (int index = 0; index < m_ui->qcbox_type->count(); ++index) {
    if (m_ui->qcbox_type->itemData(index).value<ConstituentType>() == type)
      m_ui->qcbox_type->setCurrentIndex(index);
  }
  // The delegated constructor has already filled the preset list that is searched here, and has
  // selected the first preset.
  selectViscosityCoefficient(properties.viscosityCoefficient());
  m_ui->qcbox_type->setEnabled(typeEditable);
}

EditConstituentDialog::EditConstituentDialog(DatabaseProxy &dbProxy, std::unique_ptr<EditChargesWidget> chargesWidget,
                                             const bool viscosityCorrectionEnabled, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::EditConstituentDialog>()), m_dbProxy(&dbProxy)
{
  m_ui->setupUi(this);
  // Inserting gives the editor a Qt parent, which deletes it from then on. The unique_ptr must
  // release it afterwards, or it would be deleted twice.
  m_ui->verticalLayout->insertWidget(CHARGES_EDITOR_POSITION, chargesWidget.get());
  m_chargesWidget = chargesWidget.release(); // a child of the dialog now

  // arg() writes the number in its short form, so the labels end in (k = 0), (k = 0.0001) and (k =
  // 0.003).
  const auto preset = [](const char *text, const double coefficient) {
    return QString::fromLatin1(text).arg(coefficient);
  };
  m_ui->qcbox_viscosityCoefficient->addItem(preset("Very small compound (k = %1)", 0.0), 0.0);
  m_ui->qcbox_viscosityCoefficient->addItem(preset("Small compound (k = %1)", 0.0001), 0.0001);
  m_ui->qcbox_viscosityCoefficient->addItem(preset("Large compound (k = %1)", 0.003), 0.003);
  // This item must stay the last one: selectViscosityCoefficient() takes count() - 1 as the custom
  // item and searches only those before it.
  m_ui->qcbox_viscosityCoefficient->addItem(QStringLiteral("Custom compound"), CUSTOM_COEFFICIENT);
  connect(m_ui->qcbox_viscosityCoefficient, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          &EditConstituentDialog::onViscosityCoefficientIndexChanged);
  connect(m_chargesWidget, &EditChargesWidget::acceptRequested, this, &EditConstituentDialog::onAccepted);
  // The first addItem() made index 0 current before the signal was connected, so the slot is
  // called by hand to fill and lock the field.
  onViscosityCoefficientIndexChanged(0);

  m_ui->qcbox_type->addItem(tr("Nucleus"), QVariant::fromValue(NUCLEUS));
  m_ui->qcbox_type->addItem(tr("Ligand"), QVariant::fromValue(LIGAND));

  // The state is taken once, at construction: a database opened later does not enable the buttons
  // of this dialog.
  const bool databaseOpen = m_dbProxy->isOpen();
  if (databaseOpen) {
    connect(m_ui->qpb_pickFromDB, &QPushButton::clicked, this, &EditConstituentDialog::onPickFromDatabase);
    connect(m_ui->qpb_addToDatabase, &QPushButton::clicked, this, &EditConstituentDialog::onAddToDatabase);
  }
  m_ui->qpb_pickFromDB->setEnabled(databaseOpen);
  m_ui->qpb_addToDatabase->setEnabled(databaseOpen);

  // Hiding the box changes no value; viscosityCoefficient() still reads the field.
  m_ui->qgbox_viscosity->setVisible(viscosityCorrectionEnabled);

  connect(m_ui->bbox_dlgCtrls, &QDialogButtonBox::accepted, this, &EditConstituentDialog::onAccepted);
  connect(m_ui->bbox_dlgCtrls, &QDialogButtonBox::rejected, this, &EditConstituentDialog::onRejected);
}

EditConstituentDialog::~EditConstituentDialog() = default;

int EditConstituentDialog::chargeLow() const { return m_chargesWidget->chargeLow(); }

int EditConstituentDialog::chargeHigh() const { return m_chargesWidget->chargeHigh(); }

std::vector<double> EditConstituentDialog::mobilities() const { return m_chargesWidget->mobilities(); }

QString EditConstituentDialog::name() const { return m_ui->qle_name->text(); }

std::vector<double> EditConstituentDialog::pKas() const { return m_chargesWidget->pKas(); }

IConstituentEditor::ConstituentType EditConstituentDialog::type() const
{
  return m_ui->qcbox_type->currentData().value<ConstituentType>(); // NUCLEUS when it holds none
}

double EditConstituentDialog::viscosityCoefficient() const
{
  const QString text = m_ui->qle_customCoefficient->text();
  // The stored text is null unless a coefficient that matches no preset was loaded. The comparison
  // is by text, so typing something else and then the old text again brings back the unrounded
  // number.
  if (!m_storedCoefficientText.isNull() && text == m_storedCoefficientText)
    return m_storedCoefficient;
  bool ok = false;
  const double coefficient = TypedNumber::parse(text, TypedNumber::NoBreakSpaces::Keep, &ok);
  return ok ? coefficient : -1.0; // the validation refuses a negative coefficient
}

// The verdict starts as false, so the dialog stays open when no validator is connected or none
// answers. The validator writes through a pointer to a local variable, so it needs a direct
// connection; a queued call would come after this method has returned.
void EditConstituentDialog::onAccepted()
{
  bool ok = false;
  emit validateInput(this, &ok);
  if (ok)
    accept();
}

// Neither validates nor closes the dialog; the receiver reads the values from the pointer it gets.
void EditConstituentDialog::onAddToDatabase() { emit addToDatabase(this); }

void EditConstituentDialog::onPickFromDatabase()
{
  DatabaseConstituentsPhysPropsTableModel model;
  PickConstituentFromDBDialog picker(model, *m_dbProxy);
  if (picker.exec() != QDialog::Accepted)
    return;
  const int row = picker.selectedRow();
  // A negative row stands for no selection and must not reach model.at().
  if (row < 0)
    return;

  // Name and charges come from the database; type and viscosity coefficient stay as chosen.
  const DatabaseConstituent &constituent = model.at(row);
  m_ui->qle_name->setText(constituent.name);
  m_chargesWidget->model().loadCharges(constituent.pKas, constituent.mobilities, constituent.chargeLow,
                                       constituent.chargeHigh);
  // The charges were loaded into the model directly, so without this call the buttons would still
  // name the charges next to the old range.
  m_chargesWidget->updateChargeButtons();
  m_ui->bbox_dlgCtrls->setFocus(); // so that Enter accepts
}

void EditConstituentDialog::onRejected() { reject(); }

void EditConstituentDialog::onViscosityCoefficientIndexChanged(const int index)
{
  // The custom item's integer -1 becomes -1.0 here and takes the branch that unlocks the field.
  // The first preset is 0.0, which is not negative, so it is written and locked like the others.
  const double coefficient = m_ui->qcbox_viscosityCoefficient->itemData(index).toDouble();
  if (coefficient < 0.0) {
    m_ui->qle_customCoefficient->setReadOnly(false); // keeps what it shows
    return;
  }
  m_ui->qle_customCoefficient->setReadOnly(true);
  m_ui->qle_customCoefficient->setText(DoubleToStringConvertor::convert(coefficient));
}

// Selects the preset whose coefficient equals the given one exactly, otherwise the custom item:
// 0.003 gives index 2, while 0.0031 matches none and ends up as editable text.
void EditConstituentDialog::selectViscosityCoefficient(const double coefficient)
{
  QComboBox *const presets = m_ui->qcbox_viscosityCoefficient;
  const int custom = presets->count() - 1;
  for (int index = 0; index < custom; ++index) {
    if (presets->itemData(index).toDouble() == coefficient) {
      presets->setCurrentIndex(index);
      onViscosityCoefficientIndexChanged(index); // the index may have been current already
      return;
    }
  }
  presets->setCurrentIndex(custom);
  m_ui->qle_customCoefficient->setReadOnly(false);
  // Number and text are stored as a pair from one conversion, because viscosityCoefficient()
  // recognises an untouched field by comparing it with this text.
  m_storedCoefficient = coefficient;
  m_storedCoefficientText = DoubleToStringConvertor::convert(coefficient);
  m_ui->qle_customCoefficient->setText(m_storedCoefficientText);
}
