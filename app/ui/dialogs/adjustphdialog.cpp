/*
 * Connects the table, the pH calculation and the live BGE. A typed concentration is stored by the
 * model, whose dataChanged signal makes the dialog calculate the pH again; a double click instead
 * starts a search for the typed target pH and shows the pH that the search reached. The map of
 * starting concentrations, taken at construction, serves both Reset and rejection.
 */
#include "adjustphdialog.h"
#include "ui_adjustphdialog.h"

#include "adjustphtablemodel.h"
#include "backgroundgdmproxy.h"
#include "doubletostringconvertor.h"
#include "floatingvaluedelegate.h"
#include "phadjusterinterface.h"
#include "typednumber.h"
#include "warningbox.h"

#include <QPushButton>

// The initialisers of m_model and m_startingConcentrations read m_proxy, so it has to stay
// declared ahead of them in the class.
AdjustpHDialog::AdjustpHDialog(GDMProxy &proxy, bool debyeHuckel, bool onsagerFuoss, double currentpH, QWidget *parent)
    : QDialog(parent), m_proxy(dynamic_cast<BackgroundGDMProxy &>(proxy)), m_ui(std::make_unique<Ui::AdjustpHDialog>()),
      m_model(new AdjustpHTableModel(m_proxy, this)), m_startingConcentrations(backgroundConcentrations(m_proxy)),
      m_debyeHuckel(debyeHuckel), m_onsagerFuoss(onsagerFuoss)
{
  m_ui->setupUi(this);

  CopiableItemsTableView *const view = m_ui->qtbv_bgeConstituents;
  view->setModel(m_model);
  view->setItemDelegateForColumn(AdjustpHTableModel::CONCENTRATION, new FloatingValueDelegate(false, this));
  view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  showCurrentpH(currentpH);

  connect(m_ui->buttonBox->button(QDialogButtonBox::Reset), &QPushButton::clicked, this,
          &AdjustpHDialog::onResetClicked);
  connect(view, &QAbstractItemView::doubleClicked, this, &AdjustpHDialog::onConstituentDoubleClicked);
  connect(m_model, &QAbstractItemModel::dataChanged, this, &AdjustpHDialog::onConcentrationsChanged);
  connect(m_ui->qpb_calcpH, &QPushButton::clicked, this, &AdjustpHDialog::calculateCurrentpH);

  // When this first calculation fails, the pH given by the caller stays on display.
  calculateCurrentpH();
}

AdjustpHDialog::~AdjustpHDialog() = default;

void AdjustpHDialog::reject()
{
  // Restoring comes before the base call, which emits rejected and ends a running exec(), so code
  // reacting to either already finds the old concentrations.
  restoreBackgroundConcentrations(m_proxy, m_startingConcentrations);
  QDialog::reject();
}

void AdjustpHDialog::calculateCurrentpH()
{
  try {
    pHAdjusterInterface adjuster(m_proxy, m_debyeHuckel, m_onsagerFuoss);
    // calculatepH throws before the field is written, so after a failure the former pH remains
    // visible.
    showCurrentpH(adjuster.calculatepH());
  } catch (const pHAdjusterInterface::Exception &ex) {
    showWarningBox(this, tr("Failed to calculate pH"), tr("Error returned: %1").arg(QString::fromUtf8(ex.what())));
  }
}

// The empty optional keeps unreadable text apart from a typed 0, which is a number like others.
std::optional<double> AdjustpHDialog::targetpH() const
{
  bool ok = false;
  const double target = TypedNumber::parse(m_ui->qle_targetpH->text(), TypedNumber::NoBreakSpaces::Keep, &ok);
  if (!ok)
    return std::nullopt;
  return target;
}

void AdjustpHDialog::adjustConcentration(double targetpH, const QString &name)
{
  if (name.isEmpty()) {
    showWarningBox(this, tr("Invalid input"), tr("No constituent selected"));
    return;
  }

  try {
    pHAdjusterInterface adjuster(m_proxy, m_debyeHuckel, m_onsagerFuoss);
    const double reached = adjuster.adjustpH(name.toStdString(), targetpH);
    // This makes the view read the concentration again. The refresh carries no roles, so
    // onConcentrationsChanged ignores it and the pH returned by the search is shown without a
    // second calculation.
    m_model->refreshConcentration(name);
    showCurrentpH(reached);
  } catch (const pHAdjusterInterface::Exception &ex) {
    // The search has put the concentration back already.
    const QString note =
        QStringLiteral("\n\nNote that it may not be possible to achieve the target pH by adjusting the "
                       "concentration of %1.")
            .arg(name);
    showWarningBox(nullptr, tr("Failed to adjust pH"), QString::fromUtf8(ex.what()) + note);
  }
}

void AdjustpHDialog::onConstituentDoubleClicked(const QModelIndex &index)
{
  const std::optional<double> target = targetpH();
  if (!target) {
    showWarningBox(this, tr("Invalid input"), tr("Invalid pH value"));
    return;
  }
  // The name is taken from the clicked row, so a double click on either column selects the same
  // constituent.
  const QVariant name = m_model->index(index.row(), AdjustpHTableModel::NAME).data(Qt::DisplayRole);
  if (name.isValid())
    adjustConcentration(*target, name.toString());
}

void AdjustpHDialog::onResetClicked()
{
  // The pH shown stays until it is calculated again.
  restoreBackgroundConcentrations(m_proxy, m_startingConcentrations);
  // The restore goes past the model, so each row has to be announced for the view to show the old
  // value.
  for (const auto &entry : m_startingConcentrations)
    m_model->refreshConcentration(QString::fromStdString(entry.first));
}

// The column test accepts a changed block that spans the concentration column: columns 0 to 1
// pass, column 0 alone does not.
void AdjustpHDialog::onConcentrationsChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                             const QVector<int> &roles)
{
  // A typed concentration; refreshes after a search or a reset carry no roles.
  if (roles.contains(Qt::EditRole) && topLeft.column() <= AdjustpHTableModel::CONCENTRATION &&
      bottomRight.column() >= AdjustpHTableModel::CONCENTRATION)
    calculateCurrentpH();
}

void AdjustpHDialog::showCurrentpH(double pH) { m_ui->qle_currentpH->setText(DoubleToStringConvertor::convert(pH)); }
