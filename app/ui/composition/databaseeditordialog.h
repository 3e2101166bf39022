#ifndef ZONALYX_DATABASEEDITORDIALOG_H
#define ZONALYX_DATABASEEDITORDIALOG_H

#include <QDialog>
#include <QModelIndex>
#include <QSortFilterProxyModel>

#include <functional>
#include <memory>
#include <vector>

#include "databaseconstituent.h"

class DatabaseConstituentsPhysPropsTableModel;
class DatabaseProxy;
class EditDatabaseConstituentDialog;

namespace Ui {
class DatabaseEditorDialog;
}

/*!
 * Searches the constituent database and adds, edits and deletes stored constituents. The list is
 * empty until the user searches; after a change it shows the search again. With no database open
 * every button and search does nothing. Close ends the dialog as accepted.
 */
class DatabaseEditorDialog : public QDialog {
  Q_OBJECT

public:
  explicit DatabaseEditorDialog(DatabaseProxy &dbProxy, QWidget *parent = nullptr);
  ~DatabaseEditorDialog() override;

private slots:
  void onAddConstituent();
  void onAllCompounds();
  void onConstituentNameChanged(const QString &name);
  void onDeleteConstituent();
  void onEditConstituent();
  void onMatchTypeActivated(int);

private:
  void search(const QString &name);
  /*! Shows what \p lookUp finds; a failed lookup is reported and the list stays as it was. */
  bool showFound(const std::function<std::vector<DatabaseConstituent>()> &lookUp);
  /*! The row of the table model that \p index (of the sort proxy) shows, -1 for none. */
  int rowOf(const QModelIndex &index) const;
  QModelIndex selectedIndex() const;
  void editConstituent(const QModelIndex &index);
  /*! Runs \p dialog with the validation of a constituent's properties; whether it was accepted. */
  static bool execValidated(EditDatabaseConstituentDialog &dialog);

  std::unique_ptr<Ui::DatabaseEditorDialog> m_ui;
  const std::unique_ptr<DatabaseConstituentsPhysPropsTableModel> m_model;
  DatabaseProxy *const m_dbProxy;
  QSortFilterProxyModel m_proxyModel;
};

#endif // ZONALYX_DATABASEEDITORDIALOG_H
