#ifndef ZONALYX_ADJUSTUEFFOVERKBGEDIALOG_H
#define ZONALYX_ADJUSTUEFFOVERKBGEDIALOG_H

#include <QDialog>

#include <map>
#include <memory>
#include <string>

class AdjustuEffOverkBGETableModel;
class BackgroundGDMProxy;
class GDMProxy;

namespace Ui {
class AdjustuEffOverkBGEDialog;
}

// Shows every constituent with its concentration and its ratio of effective mobility to BGE
// conductivity, and changes the BGE concentration of a BGE constituent either as typed or so that
// the constituent reaches a typed ratio. Every change goes into the live BGE at once and all
// ratios are computed again; Ok keeps the changes, while Cancel, Escape and the window's close
// button put back the BGE concentrations of the time the dialog was made. Run modally.
class AdjustuEffOverkBGEDialog : public QDialog {
  Q_OBJECT

public:
  AdjustuEffOverkBGEDialog(BackgroundGDMProxy &backgroundProxy, GDMProxy &sampleProxy, bool debyeHuckel,
                           bool onsagerFuoss, QWidget *parent = nullptr);
  ~AdjustuEffOverkBGEDialog() override;

  // Puts the starting BGE concentrations back, then rejects.
  void reject() override;

private slots:
  // Finds and stores the BGE concentration at which the constituent has the ratio uEffOverkBGE.
  void adjust(const QString &constituentName, double uEffOverkBGE, double olduEffOverkBGE);

private:
  // Rows from the live compositions; a constituent missing from ratios shows 0.
  void refreshModel(const std::map<std::string, double> &ratios);
  // Shows the ratios of the compositions as they are now, or 0 for all when they cannot be
  // computed, after a box with failureText unless it is empty.
  void recompute(const QString &failureText);

  void onConcentrationChanged(const QString &constituentName, double concentration);
  void onResetClicked();

  const std::unique_ptr<Ui::AdjustuEffOverkBGEDialog> m_ui;
  AdjustuEffOverkBGETableModel *const m_model;
  // The BGE concentration (mmol/L) of every BGE constituent when the dialog was made.
  const std::map<std::string, double> m_startingConcentrations;
  BackgroundGDMProxy &m_backgroundProxy;
  GDMProxy &m_sampleProxy;
  const bool m_debyeHuckel;
  const bool m_onsagerFuoss;
};

#endif // ZONALYX_ADJUSTUEFFOVERKBGEDIALOG_H
