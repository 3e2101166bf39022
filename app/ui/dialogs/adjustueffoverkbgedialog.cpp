/*
 * Keeps the table in step with the live compositions. The model only announces a typed value; the
 * dialog writes it to the BGE, lets the calculator derive the ratios and hands the model a
 * complete new set of rows. Typed concentrations pass through recompute and typed ratios through
 * adjust, and both end in refreshModel when they succeed. The rows are copies, so a path that
 * alters the BGE while the dialog is open must refresh them or put the old value back.
 */
#include "adjustueffoverkbgedialog.h"
#include "ui_adjustueffoverkbgedialog.h"

#include "adjustueffoverkbgetablemodel.h"
#include "backgroundgdmproxy.h"
#include "floatingvaluedelegate.h"
#include "ueffoverkbgecalculatorinterface.h"
#include "warningbox.h"

#include <QHeaderView>
#include <QPushButton>

namespace {

// An empty map is valid input and gives every row the ratio 0, which recompute uses after a
// failure.
double ratioOf(const std::map<std::string, double> &ratios, const std::string &name)
{
  const auto found = ratios.find(name);
  return found == ratios.end() ? 0.0 : found->second;
}

} // namespace

// The starting concentrations are read through the parameter, because m_backgroundProxy is
// declared after m_startingConcentrations and is not bound yet at that point.
AdjustuEffOverkBGEDialog::AdjustuEffOverkBGEDialog(BackgroundGDMProxy &backgroundProxy, GDMProxy &sampleProxy,
                                                   const bool debyeHuckel, const bool onsagerFuoss, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::AdjustuEffOverkBGEDialog>()),
      m_model(new AdjustuEffOverkBGETableModel(this)),
      m_startingConcentrations(backgroundConcentrations(backgroundProxy)), m_backgroundProxy(backgroundProxy),
      m_sampleProxy(sampleProxy), m_debyeHuckel(debyeHuckel), m_onsagerFuoss(onsagerFuoss)
{
  m_ui->setupUi(this);
  // Fills the rows even when the calculation fails, so the table then opens with its
  // concentrations and zero ratios.
  recompute(tr("Failed to calculate initial %1. Is your background composition sensible?")
                .arg(AdjustuEffOverkBGETableModel::ratioCaption()));

  CopiableItemsTableView *const view = m_ui->qtbv_allConstituents;
  view->setModel(m_model);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  view->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // The model keeps its own display precision; a typed value does not change it.
  auto *delegate = new FloatingValueDelegate(true, this);
  view->setItemDelegateForColumn(AdjustuEffOverkBGETableModel::CONCENTRATION, delegate);
  view->setItemDelegateForColumn(AdjustuEffOverkBGETableModel::UEFF_OVER_KBGE, delegate);

  connect(m_ui->buttonBox->button(QDialogButtonBox::Reset), &QPushButton::clicked, this,
          &AdjustuEffOverkBGEDialog::onResetClicked);
  connect(m_model, &AdjustuEffOverkBGETableModel::concentrationChanged, this,
          &AdjustuEffOverkBGEDialog::onConcentrationChanged);
  connect(m_model, &AdjustuEffOverkBGETableModel::uEffOverkBGEChanged, this, &AdjustuEffOverkBGEDialog::adjust);
  connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &AdjustuEffOverkBGEDialog::reject);
}

AdjustuEffOverkBGEDialog::~AdjustuEffOverkBGEDialog() = default;

void AdjustuEffOverkBGEDialog::reject()
{
  // The base call ends a running exec(), so the old concentrations must be back before it.
  restoreBackgroundConcentrations(m_backgroundProxy, m_startingConcentrations);
  QDialog::reject();
}

void AdjustuEffOverkBGEDialog::adjust(const QString &constituentName, const double uEffOverkBGE, double)
{
  const std::string name = constituentName.toStdString();
  // Both values are read before the search: inBackground is needed to undo a failure, and inSample
  // is written back unchanged either way. With {10, 8} and a found concentration of 12, success
  // stores {12, 8} and failure {10, 8}.
  const std::vector<double> concentrations = m_backgroundProxy.concentrations(name);
  const double inBackground = concentrations.at(0);
  const double inSample = concentrations.at(1);

  try {
    uEffOverkBGECalculatorInterface calculator(m_backgroundProxy, m_debyeHuckel, m_onsagerFuoss);
    const double found = calculator.findConcentration(name, uEffOverkBGE);
    // Stored before the refresh, because refreshModel reads the concentrations from the proxy.
    // Should currentuEffOverkBGE throw after this, the handler undoes the store too.
    m_backgroundProxy.setConcentrations(name, {found, inSample});
    refreshModel(calculator.currentuEffOverkBGE());
  } catch (const uEffOverkBGECalculatorInterface::Exception &ex) {
    // The table still shows the ratios of the concentration put back.
    m_backgroundProxy.setConcentrations(name, {inBackground, inSample});
    showWarningBox(this, tr("Calculation failed"), QString::fromUtf8(ex.what()));
  }
}

void AdjustuEffOverkBGEDialog::refreshModel(const std::map<std::string, double> &ratios)
{
  QVector<AdjustuEffOverkBGETableModel::Row> rows;
  for (const std::string &name : m_backgroundProxy.allBackgroundConstituents())
    rows.append(
        {QString::fromStdString(name), false, m_backgroundProxy.concentrations(name).at(0), ratioOf(ratios, name)});
  // The names come from the BGE proxy but the concentration from the sample proxy, whose element 0
  // is the sample's; element 0 of the BGE proxy is the BGE's. Ratios are looked up by name alone,
  // so a name in both lists would get two rows with the same ratio.
  for (const std::string &name : m_backgroundProxy.analytes())
    rows.append({QString::fromStdString(name), true, m_sampleProxy.concentrations(name).at(0), ratioOf(ratios, name)});
  m_model->setRows(std::move(rows));
}

void AdjustuEffOverkBGEDialog::recompute(const QString &failureText)
{
  try {
    uEffOverkBGECalculatorInterface calculator(m_backgroundProxy, m_debyeHuckel, m_onsagerFuoss);
    refreshModel(calculator.currentuEffOverkBGE());
  } catch (const uEffOverkBGECalculatorInterface::Exception &) {
    if (!failureText.isEmpty())
      showWarningBox(this, tr("Calculation error"), failureText);
    // Concentrations are still read live here, so no ratio of an earlier composition stays beside
    // a new concentration.
    refreshModel({});
  }
}

// Unlike in adjust, the typed concentration stays in the BGE when the ratios cannot be computed;
// they then show 0 until a later change succeeds.
void AdjustuEffOverkBGEDialog::onConcentrationChanged(const QString &constituentName, const double concentration)
{
  const std::string name = constituentName.toStdString();
  const double inSample = m_backgroundProxy.concentrations(name).at(1);
  m_backgroundProxy.setConcentrations(name, {concentration, inSample});
  recompute(tr("Failed to calculate %1. Is your background composition sensible?")
                .arg(AdjustuEffOverkBGETableModel::ratioCaption()));
}

void AdjustuEffOverkBGEDialog::onResetClicked()
{
  restoreBackgroundConcentrations(m_backgroundProxy, m_startingConcentrations);
  // The empty text suppresses the warning box, as the constructor has already reported a starting
  // composition that cannot be computed.
  recompute(QString());
}
