#include "zonalyxstartup.h"

#include "analytesconstituentsmodel.h"
#include "autoupdatecheckdialog.h"
#include "autoupdateenabled.h"
#include "backgroundconstituentsmodel.h"
#include "calculatorinterface.h"
#include "crashreporting.h"
#include "doubletostringconvertor.h"
#include "gearbox.h"
#include "globals.h"
#include "globalsettings.h"
#include "registermetatypes.h"
#include "softwareupdater.h"
#include "systemcompositionwidget.h"
#include "zlxmainwindow.h"

#include <QApplication>
#include <QSettings>

#include <memory>

SystemCompositionWidget *makeCompositionWidget(Gearbox &gearbox)
{
  auto *widget = new SystemCompositionWidget(
      gearbox.backgroundGDMProxy(), gearbox.sampleGDMProxy(), gearbox.complexationManager(), gearbox.databaseProxy(),
      gearbox.resultsModels()->analytesExtraInfoModel(), gearbox.resultsModels()->backgroundEffectiveMobilitiesModel());
  gearbox.setBackgroundConstituentsModel(widget->backgroundConstituentsModel());
  gearbox.setAnalytesConstituentsModel(widget->analytesConstituentsModel());
  return widget;
}

std::unique_ptr<ZLXMainWindow> makeMainWindow(Gearbox &gearbox, SystemCompositionWidget *compositionWidget)
{
  // The window keeps a copy; this one never holds results.
  const CalculatorInterface calculator = gearbox.makeCalculatorInterface();
  ResultsModels *const results = gearbox.resultsModels();
  return std::make_unique<ZLXMainWindow>(compositionWidget, calculator, results, gearbox.persistence(),
                                         gearbox.databaseProxy(), results->analytesExtraInfoModel(),
                                         results->eigenzoneDetailsModel(), gearbox.backgroundGDMProxy(),
                                         gearbox.sampleGDMProxy());
}

namespace {

void deleteSettings()
{
  delete globalSettings;
  globalSettings = nullptr;
}

} // namespace

int runZonalyx(QApplication &application)
{
  Globals::applyIdentity();
  // The database proxy reads its file's name from the settings while the Gearbox is made.
  initSettings();
  DoubleToStringConvertor::initialize();

  SoftwareUpdater updater(std::make_unique<AutoUpdateCheckDialog>());
  Gearbox gearbox;
  registerMetaTypes();
  // Without a crash handler the program runs on, only without crash reports.
  installCrashHandler();

  SystemCompositionWidget *const compositionWidget = makeCompositionWidget(gearbox);
  std::unique_ptr<ZLXMainWindow> mainWindow = makeMainWindow(gearbox, compositionWidget);
  QObject::connect(mainWindow.get(), &ZLXMainWindow::clearAll, &gearbox, &Gearbox::onClearAll);
  mainWindow->connectUpdater(&updater);
  if (readAutoUpdateEnabled() >= 1)
    updater.checkForUpdate(true);

  mainWindow->show();
  checkPreviousCrash();
  const int exitCode = application.exec();

  deleteSettings();
  uninstallCrashHandler();
  // The window and its composition widget go before the Gearbox whose objects they point to.
  mainWindow.reset();
  return exitCode;
}
