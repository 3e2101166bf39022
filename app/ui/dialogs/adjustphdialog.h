#ifndef ZONALYX_ADJUSTPHDIALOG_H
#define ZONALYX_ADJUSTPHDIALOG_H

#include <QDialog>

#include <map>
#include <memory>
#include <optional>
#include <string>

class AdjustpHTableModel;
class BackgroundGDMProxy;
class GDMProxy;

namespace Ui {
class AdjustpHDialog;
}

// Brings the BGE to a target pH by changing the concentration of one of its constituents: a double
// click on a constituent searches its concentration, and concentrations can be typed into the table.
// Every change goes into the live BGE at once; Ok keeps them, while Close, Escape and the window's
// close button put back the BGE concentrations of the time the dialog was made. Run modally.
class AdjustpHDialog : public QDialog {
  Q_OBJECT

public:
  // Raises std::bad_cast unless proxy edits the BGE. currentpH is shown until the dialog has
  // computed the pH itself, with the corrections given.
  AdjustpHDialog(GDMProxy &proxy, bool debyeHuckel, bool onsagerFuoss, double currentpH, QWidget *parent = nullptr);
  ~AdjustpHDialog() override;

  // Puts the starting BGE concentrations back, then rejects.
  void reject() override;

private:
  void calculateCurrentpH();
  // The typed target, when it is a number.
  std::optional<double> targetpH() const;
  void adjustConcentration(double targetpH, const QString &name);

  void onConstituentDoubleClicked(const QModelIndex &index);
  void onResetClicked();
  void onConcentrationsChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QVector<int> &roles);
  void showCurrentpH(double pH);

  BackgroundGDMProxy &m_proxy;
  const std::unique_ptr<Ui::AdjustpHDialog> m_ui;
  AdjustpHTableModel *const m_model;
  // The BGE concentration (mmol/L) of every BGE constituent when the dialog was made.
  const std::map<std::string, double> m_startingConcentrations;
  const bool m_debyeHuckel;
  const bool m_onsagerFuoss;
};

#endif // ZONALYX_ADJUSTPHDIALOG_H
