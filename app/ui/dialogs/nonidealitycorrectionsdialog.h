#ifndef ZONALYX_NONIDEALITYCORRECTIONSDIALOG_H
#define ZONALYX_NONIDEALITYCORRECTIONSDIALOG_H

#include <QDialog>

#include <memory>

namespace Ui {
class NonidealityCorrectionsDialog;
}

// The nonideality corrections of the run, one check box each. Its owner keeps it for good and reads
// the boxes as they stand; an opening that is cancelled, by the button, Escape or the window's close
// button, leaves the boxes as they were when it was opened. Switching the viscosity correction on is
// confirmed first.
class NonidealityCorrectionsDialog : public QDialog {
  Q_OBJECT

public:
  class State {
  public:
    bool debyeHuckel;
    bool onsagerFuoss;
    bool viscosity;
  };

  explicit NonidealityCorrectionsDialog(QWidget *parent = nullptr);
  ~NonidealityCorrectionsDialog() override;

  // The boxes as they stand.
  State state() const;
  // Sets the boxes without asking about the viscosity correction (a loaded run setup).
  void restoreState(const State &state);

  // Remembers the boxes, so that a rejection can put them back, and runs the dialog modally.
  int exec() override;

public slots:
  // Puts the boxes back as they were when the dialog was opened.
  void reject() override;

private slots:
  void onAccept();
  void onViscosityCorrectionToggled(int state);

private:
  const std::unique_ptr<Ui::NonidealityCorrectionsDialog> m_ui;
  State m_keptState;
};

#endif // ZONALYX_NONIDEALITYCORRECTIONSDIALOG_H
