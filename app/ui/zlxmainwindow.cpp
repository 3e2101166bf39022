/*
 * Builds the main window around the widgets and models it is given and connects menus, toolbar,
 * shortcuts and child widgets to its slots. Most toolbar buttons only trigger the menu action of
 * the same command, so both ways end in one slot. The constructor's order counts: the form comes
 * first, the plot parameters are filled before replots are connected, and the toolbar exists
 * before it gets icons. Work that needs a native window or would interrupt construction waits in
 * single-shot timers for an event loop. The rest handles closing, screen changes, the window title
 * and the tracing choice.
 */
#include "zlxmainwindow.h"
#include "ui_zlxmainwindow.h"

#include "backgroundgdmproxy.h"
#include "checkforupdatedialog.h"
#include "databaseproxy.h"
#include "globals.h"
#include "mainwindowheight.h"
#include "questionbox.h"
#include "screenofwidget.h"
#include "softwareupdater.h"
#include "systemcompositionwidget.h"
#include "toggletracepointsdialog.h"
#include "warningbox.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QScreen>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// How long the start title stays before the window shows the version alone.
constexpr int START_TITLE_MS = 4466;

// Spacing around the line drawn on the handle between the composition and the electrophoregram.
constexpr int SPLITTER_HANDLE_SPACING = 5;

// Our own line before the version in the first title; not translated.
const char START_TITLE_REMARK[] = "Your peaks, drawn while you wait:";

// The enumerator's value is the position in m_plotParams, the same number that the plot widget
// uses as the model column.
int item(SignalPlotWidget::PlotParamsItems item) { return static_cast<int>(item); }

} // namespace

ZLXMainWindow::ZLXMainWindow(SystemCompositionWidget *compositionWidget, const CalculatorInterface &calculator,
                             ResultsModels *resultsModels, persistence::Persistence *persistence,
                             DatabaseProxy *databaseProxy, AnalytesExtraInfoModel *analytesExtraInfo,
                             EigenzoneDetailsModel *eigenzoneDetails, BackgroundGDMProxy *backgroundProxy,
                             SampleGDMProxy *sampleProxy)
    : QMainWindow(nullptr), m_calcIface(calculator), m_signalPlotWidget(new SignalPlotWidget(this)),
      m_compositionWidget(compositionWidget), m_analytesExtraInfoModel(analytesExtraInfo),
      m_eigenzoneDetailsModel(eigenzoneDetails),
      m_plotParamsMapperModel(new FloatMapperModel<SignalPlotWidget::PlotParamsItems>(this)),
      m_persistence(persistence), m_databaseProxy(databaseProxy), m_resultsModels(resultsModels),
      m_backgroundGDMProxy(backgroundProxy), m_sampleGDMProxy(sampleProxy), ui(std::make_unique<Ui::ZLXMainWindow>())
{
  // Creates the layouts, the toolbar and the actions that everything below reaches through ui, so
  // it has to come first.
  ui->setupUi(this);

  auto *splitter = new QSplitter(Qt::Vertical, this);
  ui->qvlay_compositionEFG->insertWidget(0, splitter);
  splitter->addWidget(m_compositionWidget);
  splitter->addWidget(m_signalPlotWidget);
  // Handle 1 lies between the first and the second widget and exists only once both are added;
  // handle 0 is never visible.
  QSplitterHandle *const handle = splitter->handle(1);
  auto *handleLayout = new QVBoxLayout(handle);
  handleLayout->setSpacing(SPLITTER_HANDLE_SPACING);
  handleLayout->setContentsMargins(0, 0, 0, 0);
  auto *line = new QFrame(handle);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  handleLayout->addWidget(line);

  // Both pointers are dereferenced here, so the caller may not pass null for the BGE proxy or the
  // results models.
  m_mainCtrlWidget = new MainControlWidget(*m_backgroundGDMProxy, *m_resultsModels, this);
  ui->qvlay_leftPane->addWidget(m_mainCtrlWidget);

  m_checkForUpdateDialog = new CheckForUpdateDialog(this);

  setupPlotParameters();
  // Has to run before setStandardIcons, which sets icons through the button pointers; until this
  // call they are uninitialised.
  makeToolbar();

  // Connected only after setupPlotParameters, so nothing that the plot widget emits while its
  // fields are filled can start a replot in a half-built window.
  connect(m_signalPlotWidget, &SignalPlotWidget::replotElectrophoregram, this,
          &ZLXMainWindow::onReplotElectrophoregram);
  connect(m_compositionWidget, &SystemCompositionWidget::compositionChanged, this,
          &ZLXMainWindow::onCompositionChanged);
  connect(m_mainCtrlWidget, &MainControlWidget::runSetupChanged, this, &ZLXMainWindow::onRunSetupChanged);
  connect(m_mainCtrlWidget, &MainControlWidget::pHAdjusted, this, &ZLXMainWindow::onpHAdjusted);
  connectActions();

  // Window shortcuts work wherever the focus is within this window. Both lead to the same slot as
  // the toolbar's button.
  m_qshort_calculate = new QShortcut(QKeySequence::Refresh, this, nullptr, nullptr, Qt::WindowShortcut);
  m_qshort_calculateCtrlEnter =
      new QShortcut(QKeySequence(Qt::CTRL + Qt::Key_Return), this, nullptr, nullptr, Qt::WindowShortcut);
  connect(m_qshort_calculate, &QShortcut::activated, this, &ZLXMainWindow::onCalculate);
  connect(m_qshort_calculateCtrlEnter, &QShortcut::activated, this, &ZLXMainWindow::onCalculate);

  setStandardIcons();
  // Later changes of the run setup arrive by signal; the state it starts with has to be passed on
  // once by hand.
  m_compositionWidget->setViscosityCorrectionEnabled(m_mainCtrlWidget->runSetup().correctForViscosity);
  setWindowIcon(Globals::icon());
  // The two-argument arg() fills both places in one pass, so a percent sign in the first text is
  // not taken for a place marker.
  setWindowTitle(QStringLiteral("%1 %2").arg(QString::fromUtf8(START_TITLE_REMARK), Globals::versionString()));

  // The empty name reduces the title to the version. With the window as context object, the call
  // is dropped if the window is destroyed before the time is up.
  QTimer::singleShot(START_TITLE_MS, Qt::CoarseTimer, this, [this]() { setWindowTitleForFile(QString()); });
  // The first event loop may be the one of a dialog shown before the program's own loop runs.
  QTimer::singleShot(0, this, &ZLXMainWindow::connectOnScreenChanged);
  // The screen is looked up when the timer fires, not now, since the window has yet to be shown.
  // This sets the first minimum height; later ones follow from screenChanged.
  QTimer::singleShot(0, this, [this]() { onScreenChanged(screenOfWidget(this)); });
  QTimer::singleShot(0, this, [this]() { warnIfDatabaseMissing(); });
}

ZLXMainWindow::~ZLXMainWindow()
{
  // The child widgets go after the window's own members: a cell editor that commits on losing the
  // focus then must not reach a slot of this half-destroyed window.
  disconnect(m_compositionWidget, nullptr, this, nullptr);
  disconnect(m_mainCtrlWidget, nullptr, this, nullptr);
  disconnect(m_signalPlotWidget, nullptr, this, nullptr);
}

// The request goes from the dialog to the updater and the result comes back the other way. Qt
// drops a connection when either end is destroyed, so nothing has to be undone here.
void ZLXMainWindow::connectUpdater(SoftwareUpdater *updater)
{
  connect(m_checkForUpdateDialog, &CheckForUpdateDialog::checkForUpdate, updater, &SoftwareUpdater::onCheckForUpdate);
  connect(updater, &SoftwareUpdater::checkComplete, m_checkForUpdateDialog, &CheckForUpdateDialog::onCheckComplete);
}

// The exit action calls close() and so passes through here too. A close event is accepted unless
// ignored, so only an answer other than yes needs handling: it keeps the window open. m_modified
// only decides whether the question mentions unsaved data.
void ZLXMainWindow::closeEvent(QCloseEvent *event)
{
  const QString question = m_modified ? QStringLiteral("Do you really want to exit %1?\nAll unsaved data will be lost.")
                                      : QStringLiteral("Do you really want to exit %1?");
  if (!answeredYes(QMessageBox::Question, tr("Confirm action"), question.arg(Globals::softwareName())))
    event->ignore();
}

// A widget has no window handle until its native window is created, which is why the constructor
// defers this call. If a handle is still null, its connection is not made. The control panel is a
// child widget, so the handle is taken from the top-level window it sits in.
void ZLXMainWindow::connectOnScreenChanged()
{
  if (QWindow *const handle = windowHandle())
    connect(handle, &QWindow::screenChanged, this, &ZLXMainWindow::onScreenChanged);
  if (QWindow *const handle = m_mainCtrlWidget->window()->windowHandle())
    connect(handle, &QWindow::screenChanged, m_mainCtrlWidget, &MainControlWidget::onScreenChanged);
}

// exec() runs its own event loop, so the updater's answer can reach the dialog while it is open.
void ZLXMainWindow::onOpenUpdateDialog() { m_checkForUpdateDialog->exec(); }

void ZLXMainWindow::onScreenChanged(QScreen *screen)
{
  // Without a screen there is no height or resolution to calculate from, and the minimum height
  // stays as it was.
  if (screen == nullptr)
    return;
  setMinimumHeight(mainWindowMinimumHeight(screen->geometry().height(), screen->logicalDotsPerInch()));
}

void ZLXMainWindow::onSetDebuggingOutput()
{
  // The dialog opens at the size it was last closed with, for the whole run.
  static QSize lastSize;

  ToggleTracepointsDialog dialog(CalculatorInterface::tracepointInformation(), m_tracingSetup, this);
  // The first time, lastSize is a default QSize, which counts as empty, so the dialog opens at its
  // own size.
  if (!lastSize.isEmpty())
    dialog.resize(lastSize);
  const int answer = dialog.exec();
  // Taken before the answer is looked at, so a cancelled dialog also passes its size on. The
  // tracing setup itself changes only when the dialog is accepted.
  lastSize = dialog.size();
  if (answer == QDialog::Accepted)
    m_tracingSetup = dialog.result();
}

// The values are stored before the model gets the vector and the fields are bound, because binding
// ends with loading the first row into the fields. The model is given the vector's address, and
// the vector must have an element for every enumerator before it is indexed.
void ZLXMainWindow::setupPlotParameters()
{
  m_plotParams.resize(SignalPlotWidget::PLOT_PARAMS_ITEM_COUNT);
  m_plotParams[item(SignalPlotWidget::PlotParamsItems::PLOT_CUTOFF)] = 60.0;          // min
  m_plotParams[item(SignalPlotWidget::PlotParamsItems::INJECTION_ZONE_LENGTH)] = 1.0; // mm
  m_plotParamsMapperModel->setUnderlyingData(&m_plotParams);
  m_signalPlotWidget->setPlotParametersModel(m_plotParamsMapperModel);

  // The selector has its model before resetSignalList prepares the list of signals.
  m_signalModel = new QStandardItemModel(this);
  m_signalPlotWidget->signalComboBox()->setModel(m_signalModel);
  resetSignalList();
}

// Triggering the actions instead of calling the slots keeps button and menu alike: a disabled
// action also ignores its button. The calculation is the exception and goes straight to
// onCalculate, as the shortcuts do.
void ZLXMainWindow::makeToolbar()
{
  m_qpb_new = new QPushButton(tr("New"), this);
  m_qpb_load = new QPushButton(tr("Load"), this);
  m_qpb_save = new QPushButton(tr("Save"), this);
  m_qpb_saveAs = new QPushButton(tr("Save as"), this);
  m_qpb_calculate = new QPushButton(tr("Calculate!"), this);

  connect(m_qpb_new, &QPushButton::clicked, ui->actionNew, &QAction::trigger);
  connect(m_qpb_load, &QPushButton::clicked, ui->actionLoad, &QAction::trigger);
  connect(m_qpb_save, &QPushButton::clicked, ui->actionSave, &QAction::trigger);
  connect(m_qpb_saveAs, &QPushButton::clicked, ui->actionSave_as, &QAction::trigger);
  connect(m_qpb_calculate, &QPushButton::clicked, this, &ZLXMainWindow::onCalculate);

  // The order in this list is the order of the buttons on the toolbar.
  for (QPushButton *button : {m_qpb_new, m_qpb_load, m_qpb_save, m_qpb_saveAs, m_qpb_calculate})
    ui->mainToolBar->addWidget(button);
}

void ZLXMainWindow::connectActions()
{
  connect(ui->actionExit, &QAction::triggered, this, &QWidget::close);
  connect(ui->actionAbout, &QAction::triggered, this, &ZLXMainWindow::onAbout);
  connect(ui->actionLoad, &QAction::triggered, this, &ZLXMainWindow::onLoad);
  connect(ui->actionNew, &QAction::triggered, this, &ZLXMainWindow::onNew);
  connect(ui->actionSave, &QAction::triggered, this, &ZLXMainWindow::onSave);
  connect(ui->actionExportEFGAsCSV, &QAction::triggered, this, &ZLXMainWindow::onExportElectrophoregramAsCSV);
  connect(ui->actionDatabase_editor, &QAction::triggered, this, &ZLXMainWindow::onDatabaseEditor);
  connect(ui->actionOpen_database, &QAction::triggered, this, &ZLXMainWindow::onOpenDatabase);
  connect(ui->actionSet_debugging_output, &QAction::triggered, this, &ZLXMainWindow::onSetDebuggingOutput);
  connect(ui->actionCheck_for_update, &QAction::triggered, this, &ZLXMainWindow::onOpenUpdateDialog);
  connect(ui->actionSave_as, &QAction::triggered, this, &ZLXMainWindow::onSaveAs);
  // The clipboard commands share their functions with the file commands; the flag selects the
  // clipboard, so no path is given.
  connect(ui->actionSystem_to_clipboard, &QAction::triggered, this, [this]() { saveSystem(QString(), true); });
  connect(ui->actionSystem_from_clipboard, &QAction::triggered, this, [this]() { loadSystem(QString(), true); });
  connect(ui->actionAdjust_composition_for_target_uEff_over_kBGE, &QAction::triggered, this,
          &ZLXMainWindow::adjustuEffOverkBGE);
}

// The icons come from the widget style, so they follow the look of the platform. An action and its
// toolbar button get the same one; both save commands share an icon, as do both clipboard
// commands.
void ZLXMainWindow::setStandardIcons()
{
  const QStyle *const style = this->style();
  const QIcon newIcon = style->standardIcon(QStyle::SP_FileDialogNewFolder);
  const QIcon loadIcon = style->standardIcon(QStyle::SP_DialogOpenButton);
  const QIcon saveIcon = style->standardIcon(QStyle::SP_DialogSaveButton);
  const QIcon clipboardIcon = style->standardIcon(QStyle::SP_FileDialogDetailedView);

  ui->actionNew->setIcon(newIcon);
  ui->actionLoad->setIcon(loadIcon);
  ui->actionSave->setIcon(saveIcon);
  ui->actionSave_as->setIcon(saveIcon);
  ui->actionExit->setIcon(style->standardIcon(QStyle::SP_DialogCloseButton));
  ui->actionAbout->setIcon(style->standardIcon(QStyle::SP_DialogHelpButton));
  ui->actionCheck_for_update->setIcon(style->standardIcon(QStyle::SP_BrowserReload));
  ui->actionSystem_from_clipboard->setIcon(clipboardIcon);
  ui->actionSystem_to_clipboard->setIcon(clipboardIcon);

  m_qpb_new->setIcon(newIcon);
  m_qpb_load->setIcon(loadIcon);
  m_qpb_save->setIcon(saveIcon);
  m_qpb_saveAs->setIcon(saveIcon);
  m_qpb_calculate->setIcon(style->standardIcon(QStyle::SP_MediaPlay));
}

void ZLXMainWindow::setWindowTitleForFile(const QString &name)
{
  // A title reads "[*]" as the place of the unsaved-changes mark and "[*][*]" as "[*]" itself.
  QString literalName = name;
  // A file called "a[*]b" becomes "a[*][*]b" here and is displayed as "a[*]b" again. Unescaped,
  // the three characters would vanish from the title or turn into the mark.
  literalName.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
  // Both places are filled by one arg() call, so a file name containing "%1" or "%2" stays as it
  // is; with chained calls a marker inside inserted text could be replaced.
  setWindowTitle(name.isEmpty() ? Globals::versionString()
                                : QStringLiteral("%1 - %2").arg(Globals::versionString(), literalName));
}

void ZLXMainWindow::warnIfDatabaseMissing()
{
  // A missing database does not stop the program: the user is told once after the start and can
  // open a file through the menu.
  if (m_databaseProxy->isOpen())
    return;
  showWarningBox(nullptr, tr("Database error"),
                 tr("%1 failed to load database of constituents. You may want to try to load a database file "
                    "manually.")
                     .arg(Globals::softwareName()));
}
