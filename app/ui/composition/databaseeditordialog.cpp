/*
 * Lets the user search the constituent database and change what it stores. Lookups go through
 * showFound, which replaces the table's rows, or reports a DatabaseException and leaves them. A
 * change first checks that the database is open, gathers validated input or a confirmation,
 * writes, and then searches again so that the list reflects the database. The view shows a sorting
 * proxy, so its indexes must pass through rowOf before they address m_model.
 */
#include "databaseeditordialog.h"
#include "ui_databaseeditordialog.h"

#include "constituentmanipulator.h"
#include "databaseconstituentsphyspropstablemodel.h"
#include "databaseproxy.h"
#include "editdatabaseconstituentdialog.h"
#include "questionbox.h"
#include "warningbox.h"

#include <QHeaderView>

namespace {

/*! Asks before a change that cannot be undone. */
bool confirmed(const QString &text)
{
  return answeredYes(QMessageBox::Warning, DatabaseEditorDialog::tr("Confirm action"), text);
}

void operationFailed(const QString &text)
{
  showWarningBox(nullptr, DatabaseEditorDialog::tr("Database operation failed"), text);
}

} // namespace

DatabaseEditorDialog::DatabaseEditorDialog(DatabaseProxy &dbProxy, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DatabaseEditorDialog>()),
      m_model(std::make_unique<DatabaseConstituentsPhysPropsTableModel>()), m_dbProxy(&dbProxy)
{
  m_ui->setupUi(this);

  // The proxy does not own its source model. m_model is declared before m_proxyModel, so it is
  // destroyed after it and outlives its use there.
  m_proxyModel.setSourceModel(m_model.get());
  m_ui->qtbv_constituents->setModel(&m_proxyModel);
  // Until the user sorts by a column, the list keeps the database's order (by name for a search).
  m_ui->qtbv_constituents->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);

  // The match type is stored as item data, which search reads back from the current item. The
  // translated texts and the order of the items can thus change without affecting the search.
  m_ui->qcbox_matchType->addItem(tr("Name begins with..."), QVariant::fromValue(DatabaseProxy::BEGINS_WITH));
  m_ui->qcbox_matchType->addItem(tr("Name contains..."), QVariant::fromValue(DatabaseProxy::CONTAINS));

  connect(m_ui->qpb_add, &QPushButton::clicked, this, &DatabaseEditorDialog::onAddConstituent);
  connect(m_ui->qpb_allCompounds, &QPushButton::clicked, this, &DatabaseEditorDialog::onAllCompounds);
  // Close is the box's rejecting button, but closing the editor discards nothing.
  connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::accept);
  connect(m_ui->qpb_delete, &QPushButton::clicked, this, &DatabaseEditorDialog::onDeleteConstituent);
  connect(m_ui->qpb_edit, &QPushButton::clicked, this, &DatabaseEditorDialog::onEditConstituent);
  connect(m_ui->qle_constituentName, &QLineEdit::textChanged, this, &DatabaseEditorDialog::onConstituentNameChanged);
  // Takes the same path as the edit button, but with the index the view sends instead of the
  // current selection.
  connect(m_ui->qtbv_constituents, &DatabaseTableView::itemSelected, this, &DatabaseEditorDialog::editConstituent);
  // activated is sent for a choice by the user, not when code changes the current item. QOverload
  // picks the int form where the signal is overloaded.
  connect(m_ui->qcbox_matchType, QOverload<int>::of(&QComboBox::activated), this,
          &DatabaseEditorDialog::onMatchTypeActivated);
}

DatabaseEditorDialog::~DatabaseEditorDialog() = default;

void DatabaseEditorDialog::onAddConstituent()
{
  if (!m_dbProxy->isOpen())
    return;

  EditDatabaseConstituentDialog dialog(this);
  if (!execValidated(dialog))
    return;
  if (!m_dbProxy->addConstituent(dialog.name().toStdString(), dialog.pKas(), dialog.mobilities(), dialog.chargeLow(),
                                 dialog.chargeHigh())) {
    operationFailed(tr("Failed to add constituent to the database"));
    return;
  }
  // Looks for the new name rather than the text in the name field, which may not match the
  // constituent just added. The field itself stays unchanged.
  search(dialog.name());
}

void DatabaseEditorDialog::onAllCompounds()
{
  // The name field keeps its text, so a later edit or delete goes back to the search for that
  // text, not to this full listing.
  showFound([this]() { return m_dbProxy->fetchAll(); });
}

void DatabaseEditorDialog::onConstituentNameChanged(const QString &name) { search(name); }

void DatabaseEditorDialog::onDeleteConstituent()
{
  if (!m_dbProxy->isOpen())
    return;
  const int row = rowOf(selectedIndex());
  if (row < 0)
    return;

  // Copied before the question is asked, so the id deleted below belongs to the constituent named
  // in the question, whatever happens to the list meanwhile.
  const DatabaseConstituent constituent = m_model->at(row);
  if (!confirmed(tr("Are you sure you want to delete constituent %1 from the database?\nThis action cannot be undone!")
                     .arg(constituent.name)))
    return;
  if (!m_dbProxy->deleteConstituent(constituent.id)) {
    operationFailed(tr("Failed to delete constituent from the database"));
    return;
  }
  search(m_ui->qle_constituentName->text());
}

void DatabaseEditorDialog::onEditConstituent() { editConstituent(selectedIndex()); }

void DatabaseEditorDialog::onMatchTypeActivated(int) { search(m_ui->qle_constituentName->text()); }

void DatabaseEditorDialog::search(const QString &name)
{
  const auto matchType = m_ui->qcbox_matchType->currentData().value<DatabaseProxy::MatchType>();
  // The lambda holds its own copy of the text and match type, and showFound runs it before
  // returning. Columns and rows are resized only after a successful lookup.
  if (showFound([this, text = name.toStdString(), matchType]() { return m_dbProxy->search(text, matchType); })) {
    m_ui->qtbv_constituents->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
    m_ui->qtbv_constituents->verticalHeader()->resizeSections(QHeaderView::ResizeToContents);
  }
}

bool DatabaseEditorDialog::showFound(const std::function<std::vector<DatabaseConstituent>()> &lookUp)
{
  if (!m_dbProxy->isOpen())
    return false;

  try {
    // lookUp finishes before refreshData is entered, so an exception from the lookup leaves the
    // rows untouched.
    m_model->refreshData(lookUp());
  } catch (const DatabaseException &ex) {
    showWarningBox(nullptr, tr("Database lookup failed"), QString::fromStdString(ex.what()));
    return false;
  }
  return true;
}

int DatabaseEditorDialog::rowOf(const QModelIndex &index) const
{
  if (!index.isValid())
    return -1;
  // Sorting changes the view's row numbers but not the model's. If three constituents are sorted
  // in reverse, view row 2 maps to model row 0, and using the view row directly would edit or
  // delete the wrong one.
  const int row = m_proxyModel.mapToSource(index).row();
  return row < 0 || row >= m_model->rowCount() ? -1 : row;
}

QModelIndex DatabaseEditorDialog::selectedIndex() const
{
  // With nothing selected, value(0) returns an invalid index, which rowOf turns into -1. With
  // several cells selected, the first in the list decides.
  return m_ui->qtbv_constituents->selectionModel()->selectedIndexes().value(0);
}

void DatabaseEditorDialog::editConstituent(const QModelIndex &index)
{
  if (!m_dbProxy->isOpen())
    return;
  const int row = rowOf(index);
  if (row < 0)
    return;

  // A copy: the list may be searched again while the dialogs are open.
  const DatabaseConstituent stored = m_model->at(row);
  EditDatabaseConstituentDialog dialog(stored.name, stored.pKas, stored.mobilities, stored.chargeLow, stored.chargeHigh,
                                       this);
  if (!execValidated(dialog))
    return;
  // Asked after the dialog has been accepted, so a cancelled edit brings no question. Answering no
  // drops the values typed.
  if (!confirmed(tr("Are you sure you want to edit constituent %1 in the database?\nThis action cannot be undone!")
                     .arg(stored.name)))
    return;
  // The entry is addressed by its stored id, because the name may be among the things changed.
  if (!m_dbProxy->editConstituent(stored.id, dialog.name().toStdString(), dialog.pKas(), dialog.mobilities(),
                                  dialog.chargeLow(), dialog.chargeHigh())) {
    operationFailed(tr("Failed to update constituent in the database"));
    return;
  }
  search(m_ui->qle_constituentName->text());
}

bool DatabaseEditorDialog::execValidated(EditDatabaseConstituentDialog &dialog)
{
  // The slot answers through the pointer ok, so it must run before the emit returns; a queued call
  // would write too late. The dialog is also the context object, so the connection ends with it.
  // Each caller passes a new dialog, which keeps this to one connection per dialog.
  connect(
      &dialog, &EditDatabaseConstituentDialog::validateInput, &dialog,
      [](const EditDatabaseConstituentDialog *me, bool *ok) {
        *ok = ConstituentManipulator::validateConstituentProperties(me);
      },
      Qt::DirectConnection);
  return dialog.exec() == QDialog::Accepted;
}
