#ifndef ZONALYX_RETURNACCEPTABLETABLEVIEW_H
#define ZONALYX_RETURNACCEPTABLETABLEVIEW_H

#include "copiableitemstableview.h"

// A table inside an editor dialog: Ctrl+Return commits an open cell editor and then reports
// returnPressed(), so that the dialog can take it as its own accept key.
class ReturnAcceptableTableView : public CopiableItemsTableView {
  Q_OBJECT

public:
  explicit ReturnAcceptableTableView(QWidget *parent = nullptr);

signals:
  void returnPressed();

protected:
  void keyPressEvent(QKeyEvent *event) override;
};

#endif // ZONALYX_RETURNACCEPTABLETABLEVIEW_H
