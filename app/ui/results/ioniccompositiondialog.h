#ifndef ZONALYX_IONICCOMPOSITIONDIALOG_H
#define ZONALYX_IONICCOMPOSITIONDIALOG_H

#include <QDialog>

#include <memory>

class AnalytesDissociationModel;
class IonicCompositionModel;
class QStandardItemModel;

namespace Ui {
class IonicCompositionDialog;
}

// The ionic composition of the BGE, and the molar fractions of the forms of the analyte chosen
// in the combo box. A new set of analytes keeps the chosen analyte when it is still there.
class IonicCompositionDialog : public QDialog {
  Q_OBJECT

public:
  IonicCompositionDialog(IonicCompositionModel *ionicComposition, AnalytesDissociationModel *dissociation,
                         QWidget *parent = nullptr);
  ~IonicCompositionDialog() override;

  // Room for every column and row of the ionic composition, within the screen, and for the
  // miscalculation warning while it shows.
  QSize sizeHint() const override;

private slots:
  void onAnalyteSelectionChanged(int idx);
  void onAnalytesDissociationDataUpdated();

private:
  // Makes the analyte the model's current one and shows the warning when it was miscalculated.
  void showAnalyte(const QString &name);

  const std::unique_ptr<Ui::IonicCompositionDialog> ui;
  AnalytesDissociationModel *const m_analytesDissociationModel;
  const std::unique_ptr<QStandardItemModel> m_analytesComboModel;
  QString m_previousAnalyte;
};

#endif // ZONALYX_IONICCOMPOSITIONDIALOG_H
