/*
 * Gives tests access to the complexation dialog by finding its widgets by object name and acting
 * on them. Reads and edits address a row by its nucleus and ligand charges and go through the
 * model behind the tree, so they concern only the ligand shown at the moment. Renaming a widget in
 * the dialog breaks the lookups here, which use the results without a null check.
 */
#ifndef ZLX_TESTS_EDITCOMPLEXATIONFORM_H
#define ZLX_TESTS_EDITCOMPLEXATIONFORM_H

#include <QAbstractItemModel>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QStringList>
#include <QTreeView>
#include <QWidget>

namespace testing_support {

/*! Drives the complexation editor through its form, as a user would. */
class EditComplexationForm {
public:
  explicit EditComplexationForm(QWidget *dialog) : m_dialog(dialog) {}

  QComboBox *ligands() const { return m_dialog->findChild<QComboBox *>("qcbox_ligands"); }
  QTreeView *tree() const { return m_dialog->findChild<QTreeView *>("qtrv_complexation"); }
  QAbstractItemModel *model() const { return tree()->model(); }

  QStringList ligandNames() const
  {
    QStringList names;
    for (int k = 0; k < ligands()->count(); ++k)
      names << ligands()->itemText(k);
    return names;
  }
  QString currentLigand() const { return ligands()->currentData().toString(); }

  void chooseLigand(const QString &name) const
  {
    const int idx = ligands()->findData(name);
    ligands()->setCurrentIndex(idx);
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex(), so it is
    // emitted by hand. An unknown name gives index -1, which clears the selection.
    emit ligands()->activated(idx);
  }
  void removeLigand() const { m_dialog->findChild<QPushButton *>("qpb_remove")->click(); }

  /*! The cell of the row for that pair of charges; invalid when the tree has none. */
  QModelIndex cell(const int nucleusCharge, const int ligandCharge, const int column) const
  {
    const QAbstractItemModel &m = *model();
    for (int top = 0; top < m.rowCount(); ++top) {
      // Nucleus charges are in column 0 of the top rows, ligand charges in column 1 of their
      // children.
      const QModelIndex nucleusRow = m.index(top, 0);
      if (nucleusRow.data().toInt() != nucleusCharge)
        continue;
      for (int row = 0; row < m.rowCount(nucleusRow); ++row) {
        if (m.index(row, 1, nucleusRow).data().toInt() == ligandCharge)
          return m.index(row, column, nucleusRow);
      }
    }
    return QModelIndex();
  }
  QString mobilities(const int nucleusCharge, const int ligandCharge) const
  {
    // An invalid cell yields an empty string too, so a missing row reads like an empty list.
    return cell(nucleusCharge, ligandCharge, MOBILITIES).data().toString();
  }
  QString kxs(const int nucleusCharge, const int ligandCharge) const
  {
    return cell(nucleusCharge, ligandCharge, KXS).data().toString();
  }
  /*! Types both lists of a row, as committed editors do; true when both were taken. */
  bool type(const int nucleusCharge, const int ligandCharge, const QString &mobilities, const QString &kxs) const
  {
    // Kept in a variable so that the Kxs are written even if the mobilities were refused.
    const bool mobilitiesTaken = model()->setData(cell(nucleusCharge, ligandCharge, MOBILITIES), mobilities);
    return model()->setData(cell(nucleusCharge, ligandCharge, KXS), kxs) && mobilitiesTaken;
  }

  void ok() const { button(QDialogButtonBox::Ok)->click(); }
  void cancel() const { button(QDialogButtonBox::Cancel)->click(); }

  static constexpr int MOBILITIES = 2;
  static constexpr int KXS = 3;

private:
  QPushButton *button(const QDialogButtonBox::StandardButton which) const
  {
    return m_dialog->findChild<QDialogButtonBox *>("qbbox_okCanc")->button(which);
  }

  // Not owned; the dialog must outlive this object.
  QWidget *const m_dialog;
};

} // namespace testing_support

#endif // ZLX_TESTS_EDITCOMPLEXATIONFORM_H
