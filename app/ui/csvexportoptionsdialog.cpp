/*
 * Both target buttons lead into one method that copies the form into the members and then accepts,
 * so the getters report the state at the last such press and not what the form shows now.
 * Cancelling leaves the members of the previous acceptance untouched.
 */
#include "csvexportoptionsdialog.h"
#include "ui_csvexportoptionsdialog.h"

namespace {

// What a user types for a tab, which a line edit does not take.
const QString TYPED_TAB = QStringLiteral("\\t");

} // namespace

CSVExportOptionsDialog::CSVExportOptionsDialog() : QDialog(nullptr), ui(std::make_unique<Ui::CSVExportOptionsDialog>())
{
  ui->setupUi(this);
  // The enum value travels as item data, so captions and their order can change without touching
  // acceptWithTarget.
  ui->qcbox_decimalSeparator->addItem(QStringLiteral("Period (.)"), QVariant::fromValue(DecimalSeparator::PERIOD));
  ui->qcbox_decimalSeparator->addItem(QStringLiteral("Comma (,)"), QVariant::fromValue(DecimalSeparator::COMMA));

  connect(ui->qpb_toFile, &QPushButton::clicked, this, &CSVExportOptionsDialog::onToFileClicked);
  connect(ui->qpb_toClipboard, &QPushButton::clicked, this, &CSVExportOptionsDialog::onToClipboardClicked);
  connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &CSVExportOptionsDialog::reject);
}

CSVExportOptionsDialog::~CSVExportOptionsDialog() = default;

void CSVExportOptionsDialog::onToClipboardClicked() { acceptWithTarget(Target::CLIPBOARD); }

void CSVExportOptionsDialog::onToFileClicked() { acceptWithTarget(Target::FILE); }

void CSVExportOptionsDialog::acceptWithTarget(Target target)
{
  // Data that does not convert reads as the period.
  m_decimalSeparator = ui->qcbox_decimalSeparator->currentData().value<DecimalSeparator>();
  const QString typed = ui->qle_fieldDelimiter->text();
  // Only a text that is exactly backslash and t becomes a tab; an empty or longer text is kept as
  // typed.
  m_fieldDelimiter = typed == TYPED_TAB ? QStringLiteral("\t") : typed;
  m_target = target;
  accept();
}
