#ifndef TOGGLETRACEPOINTSDIALOG_H
#define TOGGLETRACEPOINTSDIALOG_H

#include <cstdint>
#include <memory>
#include <vector>

#include <QDialog>
#include <QString>

#include "calculatorinterface.h"
#include "tracingsetup.h"

class QCheckBox;

namespace Ui {
class ToggleTracepointsDialog;
}

/*!
 * Lets the user switch tracing on, choose the tracepoints of the model library to record and name
 * the file that receives the trace. Run modally; the owner reads result() after it was accepted.
 */
class ToggleTracepointsDialog : public QDialog {
  Q_OBJECT

public:
  /*! One tracepoint of the model library, as the calculation bridge lists them. */
  using TracepointInfo = CalculatorInterface::TracepointInfo;

  /*!
   * \p tracepoints in id order; \p setup the one this dialog returned last time over the same
   * list (or an empty one). An empty list makes the dialog only say that tracing is not available.
   */
  ToggleTracepointsDialog(const std::vector<TracepointInfo> &tracepoints, const TracingSetup &setup,
                          QWidget *parent = nullptr);
  ~ToggleTracepointsDialog() override;

  /*! The setup as accepted: the tracepoint states as they were when OK was pressed. */
  TracingSetup result() const;

private slots:
  void onAccepted();
  void onDisableAllClicked();
  void onEnableAllClicked();
  void onEnableTracingToggled(bool enabled);
  void onFilterTextChanged(const QString &text);
  void onSetOutputFile();

private:
  class TracepointItem {
  public:
    bool state; /*!< as accepted */
    QCheckBox *checkBox;
  };

  void showNoTracepoints();
  void addTracepoints(const std::vector<TracepointInfo> &tracepoints);
  void showSetup(const TracingSetup &setup);
  void setOutputFile(const QString &path);
  void setAllChecked(bool checked);

  std::unique_ptr<Ui::ToggleTracepointsDialog> m_ui;
  std::vector<TracepointItem> m_tracepointItems;
  QString m_outputFile;
  QWidget *m_container;
};

#endif // TOGGLETRACEPOINTSDIALOG_H
