#ifndef ZONALYX_DATABASETABLEVIEW_H
#define ZONALYX_DATABASETABLEVIEW_H

#include <QTableView>

/*!
 * The list of stored constituents in the database dialogs. A double click on a cell or on a row
 * header picks that row; the index reported belongs to the view's model (the dialogs' sort proxy).
 */
class DatabaseTableView : public QTableView {
  Q_OBJECT

public:
  explicit DatabaseTableView(QWidget *parent = nullptr);

signals:
  void itemSelected(const QModelIndex &index);

protected:
  /*! Picks the selected cell with the left button; never starts editing. */
  void mouseDoubleClickEvent(QMouseEvent *event) override;

private slots:
  void onSectionSelected(int idx);
};

#endif // ZONALYX_DATABASETABLEVIEW_H
