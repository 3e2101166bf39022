/*
 * Feeds lookups into the caller's model and shows them through a sort proxy. Typing, a choice of
 * match type and the button for all compounds end in showFound, which refills the model; the ways
 * of choosing a row end in acceptWith, which stores a proxy index and closes the dialog.
 * selectedRow then translates that index into a row of the caller's model, so it has to be read
 * before the model is refilled.
 */
#include "pickconstituentfromdbdialog.h"

#include "databaseconstituentsphyspropstablemodel.h"
#include "databaseproxy.h"
#include "ui_pickconstituentfromdbdialog.h"
#include "warningbox.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace {

// The size of the last accepted dialog, for the next one; invalid until one is accepted.
QSize s_lastAcceptedSize;

} // namespace

PickConstituentFromDBDialog::PickConstituentFromDBDialog(DatabaseConstituentsPhysPropsTableModel &model,
                                                         DatabaseProxy &dbProxy)
    : QDialog(nullptr), m_ui(std::make_unique<Ui::PickConstituentFromDBDialog>()), m_dbProxy(&dbProxy), m_model(&model)
{
  m_ui->setupUi(this);

  m_proxyModel.setSourceModel(m_model);
  m_ui->qtbv_constituents->setModel(&m_proxyModel);
  // Until the user sorts by a column, the list keeps the database's order (by name for a search).
  m_ui->qtbv_constituents->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  // Enabling sorting sorts at once by the header's indicator, so the indicator has to be cleared
  // before this call.
  m_ui->qtbv_constituents->setSortingEnabled(true);

  // A default QSize is -1 by -1 and fails this test, so the first dialog keeps the size from its
  // form.
  if (s_lastAcceptedSize.width() >= 1 && s_lastAcceptedSize.height() >= 1)
    resize(s_lastAcceptedSize);

  // The match type travels as item data, which search reads back, so the entries can be reordered
  // without touching search.
  m_ui->qcbox_matchType->addItem(tr("Name begins with..."), QVariant::fromValue(DatabaseProxy::BEGINS_WITH));
  m_ui->qcbox_matchType->addItem(tr("Name contains..."), QVariant::fromValue(DatabaseProxy::CONTAINS));

  connect(m_ui->qle_constituentName, &QLineEdit::textChanged, this,
          &PickConstituentFromDBDialog::onConstituentNameChanged);
  connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &PickConstituentFromDBDialog::onAccepted);
  connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &PickConstituentFromDBDialog::onRejected);
  connect(m_ui->qtbv_constituents, &DatabaseTableView::itemSelected, this,
          &PickConstituentFromDBDialog::onItemSelected);
  connect(m_ui->qpb_allCompounds, &QPushButton::clicked, this, &PickConstituentFromDBDialog::onAllCompounds);
  connect(m_ui->qcbox_matchType, QOverload<int>::of(&QComboBox::activated), this,
          &PickConstituentFromDBDialog::onMatchTypeActivated);
}

PickConstituentFromDBDialog::~PickConstituentFromDBDialog() = default;

int PickConstituentFromDBDialog::selectedRow() const
{
  if (!m_selectedIndex.isValid())
    return -1;
  return m_proxyModel.mapToSource(m_selectedIndex).row();
}

void PickConstituentFromDBDialog::keyPressEvent(QKeyEvent *event)
{
  const bool shiftReturn = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                           event->modifiers().testFlag(Qt::ShiftModifier);
  if (!shiftReturn) {
    QDialog::keyPressEvent(event); // Return presses OK
    return;
  }
  // The first row as the list is sorted now; with nothing listed the key is dropped.
  if (m_proxyModel.rowCount() > 0)
    acceptWith(m_proxyModel.index(0, 0));
}

// With no rows, or with several and none selected, the index stays invalid; the dialog is still
// accepted and selectedRow gives -1.
void PickConstituentFromDBDialog::onAccepted()
{
  QModelIndex chosen;
  if (m_proxyModel.rowCount() == 1) {
    // A single result is what the user searched for, selected or not.
    chosen = m_proxyModel.index(0, 0);
  } else if (m_proxyModel.rowCount() > 1) {
    const QModelIndexList selected = m_ui->qtbv_constituents->selectionModel()->selectedIndexes();
    if (!selected.isEmpty())
      chosen = selected.first();
  }
  acceptWith(chosen);
}

void PickConstituentFromDBDialog::onAllCompounds()
{
  showFound([this]() { return m_dbProxy->fetchAll(); });
}

void PickConstituentFromDBDialog::onConstituentNameChanged(const QString &name) { search(name); }

void PickConstituentFromDBDialog::onItemSelected(const QModelIndex &index)
{
  if (index.isValid())
    acceptWith(index);
}

void PickConstituentFromDBDialog::onMatchTypeActivated(int) { search(m_ui->qle_constituentName->text()); }

void PickConstituentFromDBDialog::onRejected()
{
  // Clears the choice, so selectedRow gives -1 after a cancel through the button box.
  m_selectedIndex = QModelIndex();
  reject();
}

void PickConstituentFromDBDialog::search(const QString &name)
{
  const auto matchType = m_ui->qcbox_matchType->currentData().value<DatabaseProxy::MatchType>();
  showFound([this, text = name.toStdString(), matchType]() { return m_dbProxy->search(text, matchType); });
}

void PickConstituentFromDBDialog::showFound(const std::function<std::vector<DatabaseConstituent>()> &lookUp)
{
  if (!m_dbProxy->isOpen())
    return;

  m_ui->stackedWidget->setCurrentWidget(m_ui->page);
  try {
    // lookUp runs before refreshData is entered, so an exception from it leaves the model and its
    // rows untouched.
    m_model->refreshData(lookUp());
  } catch (const DatabaseException &ex) {
    showWarningBox(this, tr("Database lookup failed"), QString::fromStdString(ex.what()));
  }
}

void PickConstituentFromDBDialog::acceptWith(const QModelIndex &index)
{
  // Index and size are stored first, because accept ends the modal loop and the caller may read
  // selectedRow right after.
  m_selectedIndex = index;
  s_lastAcceptedSize = size();
  accept();
}
