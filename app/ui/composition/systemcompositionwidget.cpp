/*
 * Shows the background and the analytes side by side and keeps the table models, the proxies
 * holding the constituents and the complexation manager in step. Each side has its own proxy,
 * model and editor, and the paired slots pass these on to shared helpers. Adding and editing
 * change the proxy first and the model only when that succeeded; removal begins in the model,
 * which yields the name to erase. Changed rows, composition cells and complexation states leave
 * the widget as compositionChanged.
 */
#include "systemcompositionwidget.h"

#include "analytesconstituentsmodel.h"
#include "backgroundconstituentsmodel.h"
#include "backgroundgdmproxy.h"
#include "complexationmanager.h"
#include "compositioneditorwidget.h"
#include "constituentmanipulator.h"
#include "databaseproxy.h"
#include "editconstituentdialog.h"
#include "gdmproxyexception.h"
#include "itemdataroles.h"
#include "samplegdmproxy.h"
#include "warningbox.h"

#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int BACKGROUND_STRETCH = 2;
constexpr int ANALYTES_STRETCH = 3;

// A free function has no translation context of its own, so it borrows the one of the widget
// class.
void tellOperationFailed(const QString &text)
{
  showWarningBox(nullptr, SystemCompositionWidget::tr("Operation failed"), text);
}

} // namespace

// The proxies, the manager and the two result models are dereferenced while the members are set
// up, so they must not be null; the database proxy is dereferenced when a dialog is opened. The
// editors take the table models as arguments, so the models have to be initialised first, and that
// order is decided by the declarations in the class.
SystemCompositionWidget::SystemCompositionWidget(
    BackgroundGDMProxy *backgroundProxy, SampleGDMProxy *sampleProxy, ComplexationManager *complexationManager,
    DatabaseProxy *databaseProxy, const AnalytesExtraInfoModel *analytesExtraInfo,
    const BackgroundEffectiveMobilitiesModel *backgroundEffectiveMobilities, QWidget *parent)
    : QWidget(parent), m_backgroundProxy(backgroundProxy), m_sampleProxy(sampleProxy),
      m_complexationManager(complexationManager), m_databaseProxy(databaseProxy),
      m_analytesModel(new AnalytesConstituentsModel(*analytesExtraInfo, {QStringLiteral("Sample")}, *sampleProxy,
                                                    *complexationManager, this)),
      m_backgroundModel(new BackgroundConstituentsModel(*backgroundEffectiveMobilities,
                                                        {QStringLiteral("BGE"), QStringLiteral("Sample")},
                                                        *backgroundProxy, *complexationManager, this)),
      m_backgroundEditor(new BackgroundCompositionWidget(m_backgroundModel, this)),
      m_analytesEditor(new AnalytesCompositionWidget(m_analytesModel, this))
{
  connect(m_backgroundEditor, &CompositionEditorWidget::addConstituent, this, &SystemCompositionWidget::onAddBGE);
  connect(m_backgroundEditor, &CompositionEditorWidget::removeConstituent, this, &SystemCompositionWidget::onRemoveBGE);
  connect(m_backgroundEditor, &CompositionEditorWidget::editRequested, this,
          &SystemCompositionWidget::onBGEEditRequested);
  connect(m_analytesEditor, &CompositionEditorWidget::addConstituent, this, &SystemCompositionWidget::onAddAnalyte);
  connect(m_analytesEditor, &CompositionEditorWidget::removeConstituent, this,
          &SystemCompositionWidget::onRemoveAnalyte);
  connect(m_analytesEditor, &CompositionEditorWidget::editRequested, this,
          &SystemCompositionWidget::onAnalytesEditRequested);

  // Directly connected slots run in the order of their connection, so both tables refresh their
  // complexation state before compositionChanged tells the outside.
  connect(m_complexationManager, &ComplexationManager::complexationStatusChanged, m_backgroundModel,
          &AbstractConstituentsModelBase::refreshComplexationStatus);
  connect(m_complexationManager, &ComplexationManager::complexationStatusChanged, m_analytesModel,
          &AbstractConstituentsModelBase::refreshComplexationStatus);
  connect(m_complexationManager, &ComplexationManager::complexationStatusChanged, this,
          &SystemCompositionWidget::compositionChanged);

  // Changed cells pass through a slot that filters by column, since the tables also show results.
  // Inserted and removed rows do change the composition and are passed on unfiltered.
  connect(m_backgroundModel, &QAbstractItemModel::dataChanged, this, &SystemCompositionWidget::onBackgroundChanged);
  connect(m_backgroundModel, &QAbstractItemModel::rowsInserted, this, &SystemCompositionWidget::compositionChanged);
  connect(m_backgroundModel, &QAbstractItemModel::rowsRemoved, this, &SystemCompositionWidget::compositionChanged);
  connect(m_analytesModel, &QAbstractItemModel::dataChanged, this, &SystemCompositionWidget::onAnalytesDataChanged);
  connect(m_analytesModel, &QAbstractItemModel::rowsInserted, this, &SystemCompositionWidget::compositionChanged);
  connect(m_analytesModel, &QAbstractItemModel::rowsRemoved, this, &SystemCompositionWidget::compositionChanged);

  auto *splitter = new QSplitter(Qt::Horizontal, this);
  splitter->addWidget(m_backgroundEditor);
  splitter->addWidget(m_analytesEditor);
  // The indices follow the order of addWidget(): 0 is the background, 1 the analytes.
  splitter->setStretchFactor(0, BACKGROUND_STRETCH);
  splitter->setStretchFactor(1, ANALYTES_STRETCH);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(splitter);
}

SystemCompositionWidget::~SystemCompositionWidget() = default;

void SystemCompositionWidget::setViscosityCorrectionEnabled(const bool enabled)
{
  // Read when a dialog is created, so the setting takes effect with the next one opened.
  m_viscosityCorrectionEnabled = enabled;
}

FloatingValueDelegate *SystemCompositionWidget::backgroundConcentrationDelegate() const
{
  return m_backgroundEditor->concentrationDelegate();
}

FloatingValueDelegate *SystemCompositionWidget::analytesConcentrationDelegate() const
{
  return m_analytesEditor->concentrationDelegate();
}

void SystemCompositionWidget::onAddAnalyte() { addNewConstituent(*m_sampleProxy, *m_analytesModel, *m_analytesEditor); }

void SystemCompositionWidget::onAddBGE()
{
  addNewConstituent(*m_backgroundProxy, *m_backgroundModel, *m_backgroundEditor);
}

// Runs while the dialog is still open. It validates by itself because the dialog emits
// addToDatabase without any check, and it builds a constituent for the database alone, leaving the
// composition as it is.
void SystemCompositionWidget::onAddToDatabase(const EditConstituentDialog *dialog)
{
  if (!ConstituentManipulator::validateConstituentProperties(dialog))
    return;
  const gdm::Constituent constituent = ConstituentManipulator::makeConstituent(dialog);
  const gdm::PhysicalProperties &properties = constituent.physicalProperties();
  if (!m_databaseProxy->addConstituent(constituent.name(), properties.pKas(), properties.mobilities(),
                                       properties.charges().low(), properties.charges().high()))
    showWarningBox(nullptr, tr("Database operation failed"), tr("Failed to add constituent to the database"));
}

// Results are shown in the columns from the first result column on; they are no composition.
void SystemCompositionWidget::onAnalytesDataChanged(const QModelIndex &topLeft, const QModelIndex &,
                                                    const QVector<int> &)
{
  // Only the left edge counts: a change that starts in a composition column is reported even if it
  // reaches into the results.
  if (topLeft.column() < AnalytesConstituentsModel::FIRST_RESULT_COLUMN)
    emit compositionChanged();
}

void SystemCompositionWidget::onBackgroundChanged(const QModelIndex &topLeft, const QModelIndex &, const QVector<int> &)
{
  // The same test with the background's own first result column. Without it, writing results into
  // the table would be announced as a changed composition.
  if (topLeft.column() < BackgroundConstituentsModel::FIRST_RESULT_COLUMN)
    emit compositionChanged();
}

void SystemCompositionWidget::onAnalytesEditRequested(const QModelIndex &idx)
{
  handleEditRequest(idx, *m_sampleProxy, *m_analytesModel, *m_analytesEditor);
}

void SystemCompositionWidget::onBGEEditRequested(const QModelIndex &idx)
{
  handleEditRequest(idx, *m_backgroundProxy, *m_backgroundModel, *m_backgroundEditor);
}

void SystemCompositionWidget::onRemoveAnalyte(const QModelIndexList &indices)
{
  removeSelectedConstituent(indices, *m_sampleProxy, *m_analytesModel);
}

void SystemCompositionWidget::onRemoveBGE(const QModelIndexList &indices)
{
  removeSelectedConstituent(indices, *m_backgroundProxy, *m_backgroundModel);
}

// Runs the dialog for a new constituent and, once it is accepted, adds the constituent to the
// proxy and a row to the model. Cancelling leaves both untouched.
void SystemCompositionWidget::addNewConstituent(GDMProxy &proxy, AbstractConstituentsModelBase &model,
                                                CompositionEditorWidget &editor)
{
  EditConstituentDialog dialog(*m_databaseProxy, m_viscosityCorrectionEnabled, this);
  ConstituentManipulator manipulator(proxy, m_viscosityCorrectionEnabled);
  if (m_addDialogSize.isValid())
    dialog.resize(m_addDialogSize);
  // The dialog closes on OK only after a positive verdict, so without this connection OK would
  // have no effect. The manipulator has to live until exec() returns.
  connect(&dialog, &EditConstituentDialog::validateInput, &manipulator,
          &ConstituentManipulator::onValidateConstituentInput);
  connect(&dialog, &EditConstituentDialog::addToDatabase, this, &SystemCompositionWidget::onAddToDatabase);

  if (dialog.exec() != QDialog::Accepted)
    return;
  // The proxy comes before the model, because the new row is announced through compositionChanged
  // and whoever reacts to that should find the constituent in the composition.
  const gdm::Constituent constituent = ConstituentManipulator::makeConstituent(&dialog);
  // Only when memory ran out; a row without its constituent would break the table.
  if (!proxy.insert(constituent))
    return;
  // The name as the composition holds it, so that the row finds its constituent.
  model.appendConstituent(QString::fromStdString(constituent.name()));
  // Reached only after a successful addition, so a cancelled dialog does not change the remembered
  // size.
  m_addDialogSize = dialog.size();
  editor.table()->resizeColumnToContents(AbstractConstituentsModelBase::NAME_COLUMN);
}

void SystemCompositionWidget::handleEditRequest(const QModelIndex &idx, GDMProxy &proxy,
                                                AbstractConstituentsModelBase &model, CompositionEditorWidget &editor)
{
  if (!idx.isValid())
    return;
  // The name is read from the complexations cell of the row, whichever column was clicked, because
  // it is asked for there under a role of its own.
  const QString name = model.index(idx.row(), AbstractConstituentsModelBase::COMPLEXATIONS_COLUMN)
                           .data(ItemDataRoles::CONSTITUENT_NAME)
                           .toString();

  switch (idx.column()) {
  case AbstractConstituentsModelBase::COMPLEXATIONS_COLUMN:
    // Complexations are made by dropping; only existing ones are edited from here.
    if (m_complexationManager->complexes(name.toStdString()))
      m_complexationManager->editComplexation(name.toStdString());
    break;
  case AbstractConstituentsModelBase::TYPE_COLUMN:
  case AbstractConstituentsModelBase::NAME_COLUMN:
    editConstituentProperties(name, proxy, model, editor);
    break;
  default:
    break; // concentrations are edited in the cell
  }
  // Also runs after a cancelled dialog, which does no harm; after a rename the column may need
  // another width.
  editor.table()->resizeColumnToContents(AbstractConstituentsModelBase::NAME_COLUMN);
}

// Takes the constituent's current name as the key for the proxy, the model and the dialog. The new
// name, if there is one, comes out of the accepted dialog.
void SystemCompositionWidget::editConstituentProperties(const QString &name, GDMProxy &proxy,
                                                        AbstractConstituentsModelBase &model,
                                                        CompositionEditorWidget &editor)
{
  ConstituentManipulator manipulator(proxy, m_viscosityCorrectionEnabled);
  const std::unique_ptr<EditConstituentDialog> dialog =
      manipulator.makeEditDialog(name.toStdString(), proxy, *m_databaseProxy);
  // Uses the update variant of the validation, unlike adding, since the constituent being edited
  // is already part of the composition.
  connect(dialog.get(), &EditConstituentDialog::validateInput, &manipulator,
          &ConstituentManipulator::onValidateConstituentInputUpdate);
  connect(dialog.get(), &EditConstituentDialog::addToDatabase, this, &SystemCompositionWidget::onAddToDatabase);

  if (dialog->exec() != QDialog::Accepted)
    return;
  const gdm::Constituent updated = ConstituentManipulator::makeConstituent(dialog.get());
  // The proxy can refuse in two ways, by returning false or by throwing. Either way the user is
  // told and the method ends before the model is renamed, so the row keeps the name the
  // composition still holds.
  try {
    if (!proxy.update(name.toStdString(), updated)) {
      tellOperationFailed(tr("Failed to update the constituent properties"));
      return;
    }
  } catch (const GDMProxyException &ex) {
    tellOperationFailed(QString::fromStdString(ex.what()));
    return;
  }
  // The old name finds the row and the new one replaces it. With an unchanged name both arguments
  // are the same.
  model.renameConstituent(name, QString::fromStdString(updated.name()));
  // The row shows what the composition now holds; the model tells nothing about a rename.
  editor.table()->viewport()->update();
  // Comes last, when proxy and model both hold the new state, as a changed name or charge range
  // can matter to the complexations.
  m_complexationManager->refreshAll();
}

void SystemCompositionWidget::removeSelectedConstituent(const QModelIndexList &indices, GDMProxy &proxy,
                                                        AbstractConstituentsModelBase &model)
{
  // One constituent per click, whatever else is selected.
  if (indices.isEmpty() || !indices.first().isValid())
    return;
  // The row number means something only to the model, so the model removes the row first and hands
  // back the name by which the proxy knows the constituent. An empty name ends the removal without
  // touching the proxy.
  const QString name = model.removeConstituent(indices.first().row());
  if (name.isEmpty())
    return;
  proxy.erase(name.toStdString());
  // Refreshed after the erase, so that the manager works on the composition without the removed
  // constituent.
  m_complexationManager->refresh();
}
