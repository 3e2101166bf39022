#ifndef ZONALYX_COPIABLEITEMSTABLEVIEW_H
#define ZONALYX_COPIABLEITEMSTABLEVIEW_H

#include <QTableView>

class QMenu;

// The table view of the program's editors, panels and dialogs. The selected cells are copied to the
// clipboard by the context menu's "Copy" or by Ctrl+C, on one line joined by ";", numbers in the
// program's locale. An editable cell opens its editor on a single click, or on Return or Enter.
class CopiableItemsTableView : public QTableView {
public:
  explicit CopiableItemsTableView(QWidget *parent = nullptr);

protected:
  void keyPressEvent(QKeyEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;

private:
  void copySelectionToClipboard() const;
  // No editor is open and the cell can be edited.
  bool canStartEditing(const QModelIndex &index) const;

  QMenu *m_contextMenu;
};

#endif // ZONALYX_COPIABLEITEMSTABLEVIEW_H
