/*
 * Joins a name field and a charges editor into one dialog and answers the constituent interface
 * from them. Both public constructors create the editor and pass it to the private one, which
 * builds the form, puts the editor into its layout and connects the signals. OK and the accept
 * request of the charges table end in the same slot.
 */
#include "editdatabaseconstituentdialog.h"
#include "ui_editdatabaseconstituentdialog.h"

#include "editchargeswidget.h"

namespace {

// Where the charges editor goes in the dialog's vertical layout: below the name.
constexpr int CHARGES_EDITOR_POSITION = 1;

} // namespace

EditDatabaseConstituentDialog::EditDatabaseConstituentDialog(QWidget *parent)
    : EditDatabaseConstituentDialog(std::make_unique<EditChargesWidget>(), parent)
{
}

EditDatabaseConstituentDialog::EditDatabaseConstituentDialog(const QString &name, const std::map<int32_t, double> &pKas,
                                                             const std::map<int32_t, double> &mobilities,
                                                             const int32_t chargeLow, const int32_t chargeHigh,
                                                             QWidget *parent)
    : EditDatabaseConstituentDialog(
          std::make_unique<EditChargesWidget>(mobilities, chargeLow, chargeHigh, nullptr, pKas), parent)
{
  // The form exists only once the delegated constructor has run, so the name is set in the body.
  m_ui->qle_name->setText(name);
}

EditDatabaseConstituentDialog::EditDatabaseConstituentDialog(std::unique_ptr<EditChargesWidget> chargesWidget,
                                                             QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::EditDatabaseConstituentDialog>())
{
  m_ui->setupUi(this);
  // The layout gives the editor a Qt parent that will delete it, which is why the unique_ptr has
  // to release it next.
  m_ui->verticalLayout->insertWidget(CHARGES_EDITOR_POSITION, chargesWidget.get());
  m_chargesWidget = chargesWidget.release(); // a child of the dialog now

  connect(m_chargesWidget, &EditChargesWidget::acceptRequested, this, &EditDatabaseConstituentDialog::onAccepted);
  connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &EditDatabaseConstituentDialog::onAccepted);
  connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

EditDatabaseConstituentDialog::~EditDatabaseConstituentDialog() = default;

int EditDatabaseConstituentDialog::chargeLow() const { return m_chargesWidget->chargeLow(); }

int EditDatabaseConstituentDialog::chargeHigh() const { return m_chargesWidget->chargeHigh(); }

std::vector<double> EditDatabaseConstituentDialog::mobilities() const { return m_chargesWidget->mobilities(); }

QString EditDatabaseConstituentDialog::name() const { return m_ui->qle_name->text(); }

std::vector<double> EditDatabaseConstituentDialog::pKas() const { return m_chargesWidget->pKas(); }

IConstituentEditor::ConstituentType EditDatabaseConstituentDialog::type() const { return NUCLEUS; }

// Zero counts as a valid coefficient, unlike the -1 by which EditConstituentDialog reports an
// unreadable one.
double EditDatabaseConstituentDialog::viscosityCoefficient() const { return 0.0; }

// With no validator connected the verdict stays false and the dialog open. The slot must be
// connected directly, as it writes into a local variable.
void EditDatabaseConstituentDialog::onAccepted()
{
  bool ok = false;
  emit validateInput(this, &ok);
  if (ok)
    accept();
}
