#ifndef ZONALYX_PICKCONSTITUENTFROMDBDIALOG_H
#define ZONALYX_PICKCONSTITUENTFROMDBDIALOG_H

#include <QDialog>
#include <QModelIndex>
#include <QSortFilterProxyModel>

#include <functional>
#include <memory>
#include <vector>

#include "databaseconstituent.h"

class DatabaseConstituentsPhysPropsTableModel;
class DatabaseProxy;

namespace Ui {
class PickConstituentFromDBDialog;
}

/*!
 * Searches the constituent database while the user types and lets the user choose one stored
 * constituent: by a double click, by OK, or by Shift+Return for the first row as sorted. The
 * results go into the caller's model, which outlives the dialog. The size of an accepted dialog
 * is the size of the next one within the same run of the program.
 */
class PickConstituentFromDBDialog : public QDialog {
  Q_OBJECT

public:
  PickConstituentFromDBDialog(DatabaseConstituentsPhysPropsTableModel &model, DatabaseProxy &dbProxy);
  ~PickConstituentFromDBDialog() override;

  /*! After the dialog was accepted: the row of the caller's model that was chosen, -1 for none. */
  int selectedRow() const;

protected:
  void keyPressEvent(QKeyEvent *event) override;

private slots:
  void onAccepted();
  void onAllCompounds();
  void onConstituentNameChanged(const QString &name);
  void onItemSelected(const QModelIndex &index);
  void onMatchTypeActivated(int);
  void onRejected();

private:
  void search(const QString &name);
  /*! Shows what \p lookUp finds; a failed lookup is reported and the list stays as it was. */
  void showFound(const std::function<std::vector<DatabaseConstituent>()> &lookUp);
  /*! Ends the dialog as accepted with \p index (of the sort proxy) chosen. */
  void acceptWith(const QModelIndex &index);

  std::unique_ptr<Ui::PickConstituentFromDBDialog> m_ui;
  DatabaseProxy *const m_dbProxy;
  DatabaseConstituentsPhysPropsTableModel *const m_model;
  QSortFilterProxyModel m_proxyModel;
  QModelIndex m_selectedIndex;
};

#endif // ZONALYX_PICKCONSTITUENTFROMDBDIALOG_H
