/*
 * Keeps one parameter tree per ligand in a map keyed by the ligand's name, lists the same names in
 * a combo box, and makes the chosen ligand's tree the root of the model it was given. Map and
 * combo box change together: adding fills both, removing empties both, and the name kept as item
 * data leads from one to the other. The result is gathered from the trees, not from the view, so
 * accepting first commits a cell editor that is still open.
 */
#include "editcomplexationdialog.h"
#include "ui_editcomplexationdialog.h"

#include "complexationparametersdelegate.h"

#include <QLineEdit>

#include <algorithm>

QSize EditComplexationDialog::s_acceptedSize;

EditComplexationDialog::EditComplexationDialog(ComplexationRelationshipsModel &model)
    : QDialog(nullptr), m_ui(std::make_unique<Ui::EditComplexationDialog>()), m_model(model),
      m_delegate(new ComplexationParametersDelegate(this))
{
  m_ui->setupUi(this);
  m_ui->qtrv_complexation->setModel(&m_model);
  m_ui->qtrv_complexation->setItemDelegate(m_delegate);
  // A default QSize is -1 by -1, so until a dialog has been accepted the size from the form stays.
  if (s_acceptedSize.width() > 0 && s_acceptedSize.height() > 0)
    resize(s_acceptedSize);

  // activated() reports only the user's choice, not setCurrentIndex(). The methods that change the
  // index in code therefore call onLigandChanged() themselves.
  connect(m_ui->qcbox_ligands, QOverload<int>::of(&QComboBox::activated), this,
          &EditComplexationDialog::onLigandChanged);
  connect(m_ui->qpb_remove, &QPushButton::clicked, this, &EditComplexationDialog::onRemoveLigandClicked);
  connect(m_ui->qbbox_okCanc, &QDialogButtonBox::accepted, this, &EditComplexationDialog::onAcceptClicked);
  connect(m_ui->qbbox_okCanc, &QDialogButtonBox::rejected, this, &EditComplexationDialog::onRejectClicked);
}

EditComplexationDialog::~EditComplexationDialog() = default;

void EditComplexationDialog::addLigand(const ComplexationRelationship &relationship)
{
  const QString &name = relationship.ligand->name;
  if (m_ligands.contains(name))
    return;
  auto tree = ComplexationRelationshipsModel::makeTree(relationship);
  if (tree == nullptr)
    return;
  // The map entry must exist before onLigandChanged() runs, because that looks the tree up by name
  // and does nothing when it finds none.
  m_ligands.insert(name, Ligand{std::move(tree), relationship});
  m_ui->qcbox_ligands->addItem(name, name);
  const int idx = m_ui->qcbox_ligands->count() - 1;
  m_ui->qcbox_ligands->setCurrentIndex(idx);
  onLigandChanged(idx);
}

void EditComplexationDialog::selectLigand(const QString &name)
{
  const int idx = m_ui->qcbox_ligands->findData(name);
  if (idx < 0)
    return;
  m_ui->qcbox_ligands->setCurrentIndex(idx);
  onLigandChanged(idx);
}

ComplexationRelationships EditComplexationDialog::relationships() const
{
  ComplexationRelationships result;
  for (auto ligand = m_ligands.cbegin(); ligand != m_ligands.cend(); ++ligand) {
    // The subscript creates the entry, so a ligand whose tree has no rows still appears in the
    // result, with nothing under it.
    ChargeParameters &byNucleusCharge = result[ligand.key()];
    for (const auto &nucleusRow : ligand->tree->children()) {
      LigandChargeParameters &byLigandCharge = byNucleusCharge[nucleusRow->charge];
      for (const auto &ligandRow : nucleusRow->children())
        byLigandCharge[ligandRow->charge] = ComplexFormParameters{ligandRow->pBs, ligandRow->mobilities};
    }
  }
  return result;
}

void EditComplexationDialog::onAcceptClicked()
{
  // Must come before accept(), so that a caller reading relationships() after the dialog closes
  // gets the value still being typed.
  commitOpenEditor();
  s_acceptedSize = size();
  accept();
}

void EditComplexationDialog::onLigandChanged(int idx)
{
  const QString name = m_ui->qcbox_ligands->itemData(idx).toString();
  const auto ligand = m_ligands.constFind(name);
  if (ligand == m_ligands.cend())
    return;
  m_model.setRoot(ligand->tree);
  m_ui->qtrv_complexation->expandAll();
}

void EditComplexationDialog::onRejectClicked() { reject(); }

void EditComplexationDialog::onRemoveLigandClicked()
{
  if (m_ui->qcbox_ligands->count() < 1)
    return;
  const int idx = m_ui->qcbox_ligands->currentIndex();
  // The name has to be read before removeItem(), which discards the item data.
  m_ligands.remove(m_ui->qcbox_ligands->itemData(idx).toString());
  m_ui->qcbox_ligands->removeItem(idx);

  if (m_ui->qcbox_ligands->count() == 0) {
    // onLigandChanged() has no ligand to switch to here, so without this the model would keep the
    // removed tree as its root.
    m_model.clear();
    return;
  }
  // The item before the removed one is shown: removing index 2 shows 1, removing index 0 shows the
  // new index 0.
  const int shown = std::max(0, idx - 1);
  m_ui->qcbox_ligands->setCurrentIndex(shown);
  onLigandChanged(shown);
}

void EditComplexationDialog::commitOpenEditor()
{
  const QModelIndex current = m_ui->qtrv_complexation->currentIndex();
  if (!current.isValid())
    return;
  // indexWidget() also returns the open editor of a cell. With none open, or one that is not a
  // line edit, nothing is committed.
  auto *editor = qobject_cast<QLineEdit *>(m_ui->qtrv_complexation->indexWidget(current));
  if (editor == nullptr)
    return;
  // What the view does when the editor loses the focus.
  emit m_delegate->commitData(editor);
  // Closing comes second, since it makes the view give up the editor whose text the commit reads.
  emit m_delegate->closeEditor(editor);
}
