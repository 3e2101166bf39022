#ifndef ZONALYX_EIGENZONEDETAILSDIALOG_H
#define ZONALYX_EIGENZONEDETAILSDIALOG_H

#include <QDialog>

#include <memory>

class EigenzoneDetailsModel;

namespace Ui {
class EigenzoneDetailsDialog;
}

// The properties and the composition of every eigenzone, one column each. "Display deltas" is
// reported as displayDeltasChanged(1 or 0); the owner switches the model.
class EigenzoneDetailsDialog : public QDialog {
  Q_OBJECT

public:
  explicit EigenzoneDetailsDialog(EigenzoneDetailsModel *model, QWidget *parent = nullptr);
  ~EigenzoneDetailsDialog() override;

  // Room for every zone and row of the model, within the screen.
  QSize sizeHint() const override;

signals:
  void displayDeltasChanged(int state);

private slots:
  void onDisplayDeltasChanged(int state);

private:
  const std::unique_ptr<Ui::EigenzoneDetailsDialog> ui;
};

#endif // ZONALYX_EIGENZONEDETAILSDIALOG_H
