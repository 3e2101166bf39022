#ifndef ZONALYX_ZLXMAINWINDOW_H
#define ZONALYX_ZLXMAINWINDOW_H

#include <QMainWindow>
#include <QPointF>
#include <QPushButton>
#include <QShortcut>
#include <QVector>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "analytesextrainfomodel.h"
#include "calculatorinterface.h"
#include "floatmappermodel.h"
#include "maincontrolwidget.h"
#include "signalplotwidget.h"
#include "tracingsetup.h"

class BackgroundGDMProxy;
class CheckForUpdateDialog;
class DatabaseProxy;
class EigenzoneDetailsModel;
class QCloseEvent;
class QScreen;
class QStandardItemModel;
class ResultsModels;
class SampleGDMProxy;
class SoftwareUpdater;
class SystemCompositionWidget;

namespace persistence {
class Persistence;
}

namespace Ui {
class ZLXMainWindow;
}

/*!
 * The program's one window: the run-setup panel on the left, the composition editor above the
 * electrophoregram on the right, the menus and the toolbar above. It keeps its own calculator,
 * runs a calculation on a worker thread behind a modal progress dialog and redraws the results
 * whenever the run setup or the chosen signal changes.
 *
 * The composition widget, the models, the database and the proxies belong to the caller and must
 * outlive the window; the composition widget becomes the window's child.
 */
class ZLXMainWindow : public QMainWindow {
  Q_OBJECT

public:
  /*! What every plot needs besides the run setup. */
  class EOFAndPlotSetup {
  public:
    double eofValue;            // EOF mobility (1e-9 m^2/(V.s)), marker time (s), or 0 without EOF
    bool eofIsMarkerTime;       // eofValue is a marker time
    double injectionZoneLength; // mm
    double plotCutoff;          // min; -1 lets the model choose the range
  };

  /*! An EOF marker time of 0 or less, which no calculation or plot can use. */
  class InvalidEOFMarkerTime : public std::runtime_error {
  public:
    InvalidEOFMarkerTime();
  };

  /*! Takes the points (min, value) of a signal, the zones on the time axis and the signal. */
  using SignalConsumer = std::function<void(const QVector<QPointF> &,
                                            const std::vector<CalculatorInterface::TimeDependentZoneInformation> &,
                                            const CalculatorInterface::Signal &)>;

  ZLXMainWindow(SystemCompositionWidget *compositionWidget, const CalculatorInterface &calculator,
                ResultsModels *resultsModels, persistence::Persistence *persistence, DatabaseProxy *databaseProxy,
                AnalytesExtraInfoModel *analytesExtraInfo, EigenzoneDetailsModel *eigenzoneDetails,
                BackgroundGDMProxy *backgroundProxy, SampleGDMProxy *sampleProxy);
  ~ZLXMainWindow() override;

  /*! The update dialog asks the updater for a check and shows what it found. */
  void connectUpdater(SoftwareUpdater *updater);

protected:
  void closeEvent(QCloseEvent *event) override;

signals:
  void clearAll();

private slots:
  void connectOnScreenChanged();
  void onAbout();
  void onCalculate();
  void onCompositionChanged();
  void onDatabaseEditor();
  void onLoad();
  void onExportElectrophoregramAsCSV();
  void onNew();
  void onOpenDatabase();
  void onOpenUpdateDialog();
  void onpHAdjusted();
  void onReplotElectrophoregram();
  void onRunSetupChanged(bool invalidate);
  void onSave();
  void onSaveAs();
  void onScreenChanged(QScreen *screen);
  void onSetDebuggingOutput();

private:
  using ZoneInformation = std::vector<CalculatorInterface::TimeDependentZoneInformation>;

  /*! The file that "Save" writes without asking for a name. */
  class CurrentFile {
  public:
    bool valid;
    QString path;
  };

  void setupPlotParameters();
  void makeToolbar();
  void connectActions();
  void setStandardIcons();
  void setWindowTitleForFile(const QString &name);
  void warnIfDatabaseMissing();

  // The commands of the menus, next to the slots above.
  void loadSystem(const QString &path, bool fromClipboard);
  // Whether the system was written.
  bool saveSystem(const QString &path, bool toClipboard);
  void adjustuEffOverkBGE();

  // The calculation itself, between the handler's bookkeeping.
  void calculate();
  void switchTracepoints() const;
  void showOutcome(int outcome, const QString &errorMessage, const MainControlWidget::RunSetup &run,
                   const EOFAndPlotSetup &eof, const QVariant &rememberedSignal);
  void displayResults(const MainControlWidget::RunSetup &run, const EOFAndPlotSetup &eof,
                      const QVariant &rememberedSignal);
  void reactToRunSetupChange(bool invalidate);
  // Runs a replot after a change; its failures are told, an invalid marker time silently ends it.
  void replotGuarded(const std::function<void()> &replot);

  EOFAndPlotSetup eofAndPlotSetup();
  SignalConsumer plotConsumer();
  ZoneInformation zoneInformation(const MainControlWidget::RunSetup &run, const EOFAndPlotSetup &eof) const;
  void plotCurrentSignal(const SignalConsumer &consumer, const ZoneInformation &zones, const EOFAndPlotSetup &eof);
  QVector<AnalytesExtraInfoModel::ExtraInfo> makeAnalytesExtraInfo(const ZoneInformation &zones) const;

  // The signal selector: the three fixed rows, then a row per constituent after a calculation.
  QVariant resetSignalList();
  void addConstituentSignals(const QVector<CalculatorInterface::SignalConstituent> &constituents);
  void reselectSignal(const QVariant &remembered);
  void appendSignal(const QString &text, const CalculatorInterface::Signal &signal);

  QPushButton *m_qpb_new;
  QPushButton *m_qpb_load;
  QPushButton *m_qpb_save;
  QPushButton *m_qpb_saveAs;
  QPushButton *m_qpb_calculate;
  QShortcut *m_qshort_calculate;
  QShortcut *m_qshort_calculateCtrlEnter;

  CalculatorInterface m_calcIface;
  MainControlWidget *m_mainCtrlWidget = nullptr;
  SignalPlotWidget *m_signalPlotWidget;
  SystemCompositionWidget *m_compositionWidget;
  CheckForUpdateDialog *m_checkForUpdateDialog = nullptr;
  AnalytesExtraInfoModel *m_analytesExtraInfoModel;
  EigenzoneDetailsModel *m_eigenzoneDetailsModel;

  QVector<double> m_plotParams;
  FloatMapperModel<SignalPlotWidget::PlotParamsItems> *m_plotParamsMapperModel;
  persistence::Persistence *m_persistence; // for the file commands
  QStandardItemModel *m_signalModel = nullptr;
  DatabaseProxy *m_databaseProxy;
  ResultsModels *m_resultsModels;
  BackgroundGDMProxy *m_backgroundGDMProxy;
  SampleGDMProxy *m_sampleGDMProxy; // with the BGE proxy, for the uEff/kBGE adjustment

  QString m_lastLoadPath;
  QString m_lastSavePath;
  TracingSetup m_tracingSetup;
  bool m_calculationRunning = false;
  CurrentFile m_currentFile{false, QString()};
  bool m_modified = false;

  const std::unique_ptr<Ui::ZLXMainWindow> ui; // the form goes first
};

#endif // ZONALYX_ZLXMAINWINDOW_H
