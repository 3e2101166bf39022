// The main window's side of a calculation and of everything that redraws its results.

#include "zlxmainwindow.h"

#include "calculatorinterfaceexception.h"
#include "calculatorworker.h"
#include "eigenzonedetailsmodel.h"
#include "electrophoregramcsvexporter.h"
#include "floatingvaluedelegate.h"
#include "itemdataroles.h"
#include "operationinprogressdialog.h"
#include "refocuserworker.h"
#include "systemcompositionwidget.h"
#include "warningbox.h"

#include <libDRIMO/drimo.h>

#include <QComboBox>
#include <QStandardItemModel>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace {

using Signal = CalculatorInterface::Signal;

// The worker's outcomes.
constexpr int OUTCOME_FAILED = 0;
// showOutcome publishes the electrolyte's properties, warns and leaves before displayResults, so
// nothing is plotted.
constexpr int OUTCOME_BGE_ONLY = 1;
// Results with this outcome are still published and plotted; the warning comes first.
constexpr int OUTCOME_PARTIAL_EIGENZONES = 2;

// The type alone cannot tell two constituents apart, as their rows share CONCENTRATION; the name
// and the axis title do. A constituent that was an analyte in one calculation and is not in the
// next counts as a different signal.
bool sameSignal(const Signal &a, const Signal &b)
{
  return a.type == b.type && a.constituentName == b.constituentName && a.yAxisTitle == b.yAxisTitle &&
         a.isAnalyteSignal == b.isAnalyteSignal;
}

bool isSignalType(const CalculatorInterface::SignalTypes type)
{
  // There is no default case, so a compiler that checks enum switches can point out an enumerator
  // added without a decision here.
  switch (type) {
  case CalculatorInterface::CONDUCTIVITY:
  case CalculatorInterface::PH_RESPONSE:
  case CalculatorInterface::ALL_ANALYTES:
  case CalculatorInterface::CONCENTRATION:
    return true;
  }
  // Reached by a value that is none of the four cases; plotConsumer then throws instead of handing
  // it to the plot widget.
  return false;
}

// Whatever ends the calculation handler: the keyboard focus goes back once its loops are done.
class CalculationScope {
public:
  // The refocuser is made here, before calculate reads the panel or opens a dialog. The flag is
  // held by reference and must outlive the scope, which it does as a member of the window.
  explicit CalculationScope(bool &running) : m_running(running), m_refocuser(new RefocuserWorker())
  {
    m_running = true;
  }
  ~CalculationScope()
  {
    // A zero timeout runs refocus from the event loop, after the handler has returned, and not
    // inside this destructor.
    QTimer::singleShot(0, m_refocuser, &RefocuserWorker::refocus);
    m_running = false;
  }
  CalculationScope(const CalculationScope &) = delete;
  CalculationScope &operator=(const CalculationScope &) = delete;

private:
  bool &m_running;
  RefocuserWorker *const m_refocuser; // deletes itself once it has refocused
};

} // namespace

ZLXMainWindow::InvalidEOFMarkerTime::InvalidEOFMarkerTime() : std::runtime_error("EOF marker time is invalid") {}

void ZLXMainWindow::onCalculate()
{
  // The scope needs a name: an unnamed temporary would die at the end of this statement and the
  // flag would be false again before calculate starts. Its destructor also covers the early
  // returns in calculate.
  const CalculationScope scope(m_calculationRunning);
  calculate();
}

// The worker runs in a thread of its own while the progress dialog's event loop keeps the window
// alive. Slots can therefore run in the middle of this method, which is why other handlers test
// m_calculationRunning.
void ZLXMainWindow::calculate()
{
  // The selection has to be taken now, because the reset removes its row. A constituent's row
  // comes back in displayResults, where the remembered signal is looked up again.
  const QVariant rememberedSignal = resetSignalList();

  EOFAndPlotSetup eof;
  try {
    // A marker time of zero or less ends the calculation here, before a thread exists or anything
    // is published.
    eof = eofAndPlotSetup();
  } catch (const InvalidEOFMarkerTime &) {
    showCriticalBox(nullptr, tr("Calculation failed"), tr("Value of EOF marker must be positive."));
    return;
  }
  // The worker's corrections and the lengths and voltage published afterwards come from this one
  // copy of the panel's values.
  const MainControlWidget::RunSetup run = m_mainCtrlWidget->runSetup();

  // A concentration still being typed into a table belongs to this calculation.
  emit m_compositionWidget->backgroundConcentrationDelegate()->editorCommit();
  emit m_compositionWidget->analytesConcentrationDelegate()->editorCommit();
  // The tracepoints must be set before the thread starts, so that the whole calculation runs under
  // the same trace settings.
  switchTracepoints();

  OperationInProgressDialog progress(QStringLiteral("Calculating..."));
  CalculatorWorker worker(m_calcIface, run.correctForDebyeHuckel, run.correctForOnsagerFuoss, run.correctForViscosity);
  // Declared after the worker, the thread is destroyed before it. Destroying a QThread that still
  // runs aborts the program, hence the wait below.
  QThread thread;
  // The move comes before the connections are used: started then calls process in the new thread,
  // not in the window's. Qt allows the move only for an object without a parent.
  worker.moveToThread(&thread);
  connect(&thread, &QThread::started, &worker, &CalculatorWorker::process);
  // Without quit the thread's event loop would go on after the work is done, and wait below would
  // never return.
  connect(&worker, &CalculatorWorker::finished, &thread, &QThread::quit);
  // The dialog lives in the window's thread, so this signal is queued. If the worker finishes
  // before exec has begun, the signal is delivered once the dialog's loop runs.
  connect(&worker, &CalculatorWorker::finished, &progress, &OperationInProgressDialog::onOperationCompleted);

  thread.start();
  progress.exec();
  // After this the worker no longer runs, so its outcome and message can be read from this thread
  // without a lock.
  thread.wait();

  showOutcome(worker.outcome(), worker.errorMessage(), run, eof, rememberedSignal);

  // A failed calculation leaves the trace file of the previous one as it was.
  if (worker.outcome() == OUTCOME_FAILED)
    return;
  // The trace is also written for the two incomplete outcomes. A failure to write it brings a
  // warning and leaves the displayed results as they are.
  if (m_tracingSetup.tracingEnabled && !CalculatorInterface::writeTrace(m_tracingSetup.outputFile))
    showWarningBox(nullptr, tr("Trace"), tr("Failed to write trace file"));
}

void ZLXMainWindow::switchTracepoints() const
{
  if (!m_tracingSetup.tracingEnabled) {
    QORVET::DRIMO::toggleAllTracepoints(false);
    return;
  }
  // Each listed tracepoint is set to its own state, on or off, so one enabled for an earlier
  // calculation does not stay on by accident.
  for (const TracingSetup::TracepointState &tracepoint : m_tracingSetup.tracepoints)
    QORVET::DRIMO::toggleTracepoint(tracepoint.id, tracepoint.enabled);
}

void ZLXMainWindow::showOutcome(const int outcome, const QString &errorMessage, const MainControlWidget::RunSetup &run,
                                const EOFAndPlotSetup &eof, const QVariant &rememberedSignal)
{
  if (outcome == OUTCOME_FAILED) {
    showCriticalBox(nullptr, tr("Calculation failed"), errorMessage);
    return;
  }

  try {
    // Publishing comes before the outcome is examined, so that the electrolyte's properties are
    // available even when the method returns early below.
    m_calcIface.publishResults(run.totalLength, run.detectorPosition, run.drivingVoltage, eof.eofValue,
                               eof.eofIsMarkerTime, run.positiveVoltage);
    if (outcome == OUTCOME_BGE_ONLY) {
      showWarningBox(nullptr, tr("Calculation incomplete"),
                     tr("Solver was unable to calculate electromigration properties of the system. Properties of "
                        "background electrolyte, however, are available.\n\nError reported by the solver:\n%1")
                         .arg(errorMessage));
      // The signal list keeps just its three fixed rows in this case, as the constituents are
      // added in displayResults.
      return;
    }
    if (outcome == OUTCOME_PARTIAL_EIGENZONES) {
      showWarningBox(nullptr, tr("Calculation incomplete"),
                     tr("Solver was unable to calculate properties of some of the eigenzones. You can still use the "
                        "results but keep in mind that properties of eigenzones displayed in red might be "
                        "incorrect.\n\nError reported by the solver:\n%1")
                         .arg(errorMessage));
    }
    displayResults(run, eof, rememberedSignal);
  } catch (const CalculatorInterfaceException &ex) {
    showCriticalBox(nullptr, tr("Cannot display results"), QString::fromUtf8(ex.what()));
  }
}

// The order matters: the constituent rows must exist before the remembered signal can be found
// among them, and the selection must be settled before plotting, because plotCurrentSignal draws
// the row that is current in the combo box.
void ZLXMainWindow::displayResults(const MainControlWidget::RunSetup &run, const EOFAndPlotSetup &eof,
                                   const QVariant &rememberedSignal)
{
  const ZoneInformation zones = zoneInformation(run, eof);
  const QVector<AnalytesExtraInfoModel::ExtraInfo> extraInfo = makeAnalytesExtraInfo(zones);
  addConstituentSignals(m_calcIface.constituentsForSignals());
  reselectSignal(rememberedSignal);
  plotCurrentSignal(plotConsumer(), zones, eof);
  // plotCurrentSignal fills this table too, but it returns before that when there are no results
  // or the current row holds no signal.
  m_analytesExtraInfoModel->setExtraInfo(extraInfo);
}

void ZLXMainWindow::onCompositionChanged()
{
  // Set ahead of the test below, so a change made during a calculation still counts as unsaved.
  m_modified = true;
  // The compositions and the results are the worker's until the calculation ends.
  if (m_calculationRunning)
    return;
  m_calcIface.onInvalidate();
  m_signalPlotWidget->clearSignal();
}

void ZLXMainWindow::onpHAdjusted() { onCompositionChanged(); }

// With invalidate true the results are dropped; with false they are kept and published again for
// the new run.
void ZLXMainWindow::onRunSetupChanged(const bool invalidate)
{
  m_modified = true;
  if (m_calculationRunning)
    return;

  // The panel has committed the change already; reading its run setup takes the focus from its
  // fields, which would lose the field the user just moved to with Tab or stays in after Enter.
  auto *const refocuser = new RefocuserWorker();
  reactToRunSetupChange(invalidate);
  refocuser->refocus();
}

void ZLXMainWindow::reactToRunSetupChange(const bool invalidate)
{
  // The composition widget follows the viscosity setting on both paths, so this stands before the
  // branch.
  m_compositionWidget->setViscosityCorrectionEnabled(m_mainCtrlWidget->runSetup().correctForViscosity);
  if (invalidate) {
    onCompositionChanged();
    return;
  }

  replotGuarded([this]() {
    // This may throw for an invalid marker time. As the first step it leaves the published values
    // and the plot untouched in that case.
    const EOFAndPlotSetup eof = eofAndPlotSetup();
    const MainControlWidget::RunSetup run = m_mainCtrlWidget->runSetup();
    m_calcIface.publishRunSetupChange(run.totalLength, run.detectorPosition, run.drivingVoltage, eof.eofValue,
                                      eof.eofIsMarkerTime, run.positiveVoltage);
    const ZoneInformation zones = zoneInformation(run, eof);
    const QVector<AnalytesExtraInfoModel::ExtraInfo> extraInfo = makeAnalytesExtraInfo(zones);
    plotCurrentSignal(plotConsumer(), zones, eof);
    m_analytesExtraInfoModel->setExtraInfo(extraInfo);
  });
}

void ZLXMainWindow::onReplotElectrophoregram()
{
  m_modified = true;
  // Nothing is published again here. The zones are still worked out anew, because the injection
  // zone length and the plot cutoff are among their inputs.
  replotGuarded([this]() {
    const EOFAndPlotSetup eof = eofAndPlotSetup();
    const MainControlWidget::RunSetup run = m_mainCtrlWidget->runSetup();
    plotCurrentSignal(plotConsumer(), zoneInformation(run, eof), eof);
  });
}

void ZLXMainWindow::onExportElectrophoregramAsCSV()
{
  try {
    const MainControlWidget::RunSetup run = m_mainCtrlWidget->runSetup();
    const EOFAndPlotSetup eof = eofAndPlotSetup();
    // The exporter takes the place of plotConsumer, so the exported points are computed by the
    // same path as the plotted ones. Without results or a valid current row it is not called.
    plotCurrentSignal(&ElectrophoregramCSVExporter::exportSignal, zoneInformation(run, eof), eof);
  } catch (const CalculatorInterfaceException &ex) {
    showCriticalBox(nullptr, tr("Failed to export electrophoregram"), QString::fromUtf8(ex.what()));
  } catch (const InvalidEOFMarkerTime &) {
    showCriticalBox(nullptr, tr("Calculation failed"), tr("Value of EOF marker must be positive."));
  }
}

void ZLXMainWindow::replotGuarded(const std::function<void()> &replot)
{
  try {
    replot();
  } catch (const CalculatorInterfaceException &ex) {
    showCriticalBox(nullptr, tr("Failed to plot electrophoregram"), QString::fromUtf8(ex.what()));
  } catch (const InvalidEOFMarkerTime &) {
    // The marker-time field shows the invalid entry itself.
  }
}

ZLXMainWindow::EOFAndPlotSetup ZLXMainWindow::eofAndPlotSetup()
{
  const MainControlWidget::EOFSetup eofSetup = m_mainCtrlWidget->eofSetup();
  // These defaults stand for a run without electroosmotic flow: a mobility of zero, not a marker
  // time. EOF_NONE leaves them as they are.
  EOFAndPlotSetup setup{0.0, false, 0.0, 0.0};
  switch (eofSetup.type) {
  case MainControlWidget::EOF_Type::EOF_MOBILITY:
    setup.eofValue = eofSetup.value;
    break;
  case MainControlWidget::EOF_Type::EOF_MARKER_TIME:
    if (eofSetup.value <= 0.0)
      throw InvalidEOFMarkerTime();
    // The calculation takes seconds: an entry of 2.5 becomes 150, and the flag set next marks the
    // value as a time and not a mobility.
    setup.eofValue = eofSetup.value * 60.0; // min to s
    setup.eofIsMarkerTime = true;
    break;
  case MainControlWidget::EOF_Type::EOF_NONE:
    break;
  }

  setup.injectionZoneLength =
      m_plotParams.at(static_cast<int>(SignalPlotWidget::PlotParamsItems::INJECTION_ZONE_LENGTH));
  // A negative cutoff asks for the automatic time range, so the stored parameter is not used while
  // the automatic mode is on.
  setup.plotCutoff = m_signalPlotWidget->isPlotCutoffAutomatic()
                         ? -1.0
                         : m_plotParams.at(static_cast<int>(SignalPlotWidget::PlotParamsItems::PLOT_CUTOFF));
  return setup;
}

ZLXMainWindow::SignalConsumer ZLXMainWindow::plotConsumer()
{
  // The lambda holds the window's pointer, so it must not outlive the window; plotCurrentSignal
  // calls it before returning.
  return [this](const QVector<QPointF> &points, const ZoneInformation &zones, const Signal &signal) {
    if (!isSignalType(signal.type))
      throw std::runtime_error("Unhandled signal type value");
    m_signalPlotWidget->setSignal(points, signal.type, signal.yAxisTitle, zones, signal.isAnalyteSignal);
  };
}

ZLXMainWindow::ZoneInformation ZLXMainWindow::zoneInformation(const MainControlWidget::RunSetup &run,
                                                              const EOFAndPlotSetup &eof) const
{
  return m_calcIface.timeDependentZoneInformation(run.totalLength, run.detectorPosition, run.drivingVoltage,
                                                  eof.eofValue, eof.eofIsMarkerTime, run.positiveVoltage,
                                                  eof.injectionZoneLength, eof.plotCutoff);
}

void ZLXMainWindow::plotCurrentSignal(const SignalConsumer &consumer, const ZoneInformation &zones,
                                      const EOFAndPlotSetup &eof)
{
  if (m_calcIface.resultsState() == 0)
    return;

  const MainControlWidget::RunSetup run = m_mainCtrlWidget->runSetup();
  // With nothing selected the index is -1, for which the model returns a null item.
  const QStandardItem *const item = m_signalModel->item(m_signalPlotWidget->signalComboBox()->currentIndex(), 0);
  if (item == nullptr)
    return;
  const QVariant data = item->data(ItemDataRoles::PLOTTED_SIGNAL);
  // Without this test, value would silently give a default-constructed Signal for a row that holds
  // something else.
  if (data.userType() != qMetaTypeId<Signal>())
    return;
  const Signal signal = data.value<Signal>();

  // If this throws, neither the table nor the consumer has been touched.
  const QVector<QPointF> points = m_calcIface.plotElectrophoregramForSignal(
      run.totalLength, run.detectorPosition, run.drivingVoltage, eof.eofValue, eof.eofIsMarkerTime, run.positiveVoltage,
      eof.injectionZoneLength, eof.plotCutoff, signal);
  m_analytesExtraInfoModel->setExtraInfo(makeAnalytesExtraInfo(zones));
  consumer(points, zones, signal);
}

QVector<AnalytesExtraInfoModel::ExtraInfo> ZLXMainWindow::makeAnalytesExtraInfo(const ZoneInformation &zones) const
{
  const QVector<EigenzoneDetailsModel::EigenzoneProps> &details = m_eigenzoneDetailsModel->eigenzones();
  // Both hold one entry per eigenzone in the same order; the shorter list bounds a mismatch.
  const size_t count = std::min(zones.size(), static_cast<size_t>(details.size()));

  QVector<AnalytesExtraInfoModel::ExtraInfo> extraInfo;
  // System zones are skipped but still counted by i, which keeps the two lists in step. For the
  // zones system, A, system, B the rows are made from entries 1 and 3 of both lists.
  for (size_t i = 0; i < count; ++i) {
    const CalculatorInterface::TimeDependentZoneInformation &zone = zones[i];
    if (zone.isSystemZone)
      continue;
    const EigenzoneDetailsModel::EigenzoneProps &props = details.at(static_cast<int>(i));
    // The condition needs both times above zero: timeMax 300 with beginsAt 0 gives false.
    extraInfo.append({zone.name, props.mobility, zone.timeMax, props.uEMD, zone.cMax, zone.kappaMax,
                      zone.timeMax > 0.0 && zone.beginsAt > 0.0, true});
  }
  return extraInfo;
}

QVariant ZLXMainWindow::resetSignalList()
{
  const QStandardItem *const current = m_signalModel->item(m_signalPlotWidget->signalComboBox()->currentIndex(), 0);
  // The QVariant is a copy, so it survives the removal of the item below.
  const QVariant remembered = current != nullptr ? current->data(ItemDataRoles::PLOTTED_SIGNAL) : QVariant();

  m_signalModel->removeRows(0, m_signalModel->rowCount());
  appendSignal(QStringLiteral("Conductivity"),
               {CalculatorInterface::CONDUCTIVITY, QString(), QStringLiteral("Conductivity (S/m)"), false});
  appendSignal(QStringLiteral("pH response"),
               {CalculatorInterface::PH_RESPONSE, QString(), QStringLiteral("\u0394 pH"), false});
  appendSignal(QStringLiteral("All analytes"),
               {CalculatorInterface::ALL_ANALYTES, QString(), QStringLiteral("Concentration (mM)"), true});
  return remembered;
}

// The rows go below the fixed ones. resetSignalList must have run before, or the constituents of
// the previous calculation would be listed twice. The constituent "Tris" gives the entry "c
// (Tris)" and the axis title "c Tris (mM)".
void ZLXMainWindow::addConstituentSignals(const QVector<CalculatorInterface::SignalConstituent> &constituents)
{
  for (const CalculatorInterface::SignalConstituent &constituent : constituents)
    appendSignal(tr("c (%1)").arg(constituent.name),
                 {CalculatorInterface::CONCENTRATION, constituent.name,
                  QStringLiteral("c %1 (mM)").arg(constituent.name), constituent.isAnalyte});
}

void ZLXMainWindow::reselectSignal(const QVariant &remembered)
{
  // An empty remembered signal matches no row: no fixed row has an empty axis title.
  const Signal wanted = remembered.userType() == qMetaTypeId<Signal>() ? remembered.value<Signal>() : Signal();
  // The first match wins. If the remembered constituent is no longer in the system, the loop ends
  // without touching the selection.
  for (int row = 0; row < m_signalModel->rowCount(); ++row) {
    const QVariant data = m_signalModel->item(row, 0)->data(ItemDataRoles::PLOTTED_SIGNAL);
    if (sameSignal(data.value<Signal>(), wanted)) {
      m_signalPlotWidget->signalComboBox()->setCurrentIndex(row);
      return;
    }
  }
}

void ZLXMainWindow::appendSignal(const QString &text, const Signal &signal)
{
  auto *item = new QStandardItem(text);
  // Stored as a Signal, the type plotCurrentSignal checks for before it plots the row.
  item->setData(QVariant::fromValue(signal), ItemDataRoles::PLOTTED_SIGNAL);
  m_signalModel->appendRow(item); // the model owns it
}
