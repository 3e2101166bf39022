/*
 * Connects the crash handler to the Qt user interface. Installing creates the handler, then the
 * event catcher, then the finalizer that refers to both; only then does the handler get the
 * finalizer and the application the event filter. A report that an earlier run left in the crash
 * report file is shown and then deleted.
 */
#include "crashreporting.h"

#include "crashevent.h"
#include "crasheventcatcher.h"
#include "crashhandlerdialog.h"
#include "crashhandling.h"
#include "globals.h"
#include "uicrashfinalizer.h"

#include <QCoreApplication>
#include <QFile>

#include <memory>
#include <new>

namespace {

std::unique_ptr<CrashEventCatcher> s_catcher;
std::unique_ptr<UICrashFinalizer> s_finalizer;

QString crashFileName(const char *suffix) { return Globals::softwareName() + QLatin1Char('_') + QLatin1String(suffix); }

} // namespace

QString crashReportFileName() { return crashFileName("crashDump.txt"); }

QString miniDumpFileName() { return crashFileName("minidump.mdmp"); }

bool installCrashHandler()
{
  // The finalizer is made last, so a non-null one means that every step that can fail has
  // succeeded.
  if (s_finalizer)
    return true;
  try {
    if (!createCrashHandler(QFile::encodeName(miniDumpFileName()).toStdString()))
      return false;
    s_catcher = std::make_unique<CrashEventCatcher>(CrashEvent::registeredType());
    s_finalizer = std::make_unique<UICrashFinalizer>(currentCrashHandler(), s_catcher.get(),
                                                     QFile::encodeName(crashReportFileName()).toStdString());
  } catch (const std::bad_alloc &) {
    destroyCrashHandler();
    s_catcher.reset();
    return false;
  }
  currentCrashHandler()->setFinalizer(s_finalizer.get());
  QCoreApplication::instance()->installEventFilter(s_catcher.get());
  return true;
}

void uninstallCrashHandler()
{
  if (s_catcher && QCoreApplication::instance() != nullptr)
    QCoreApplication::instance()->removeEventFilter(s_catcher.get());
  // The handler goes before the finalizer it was given, and the finalizer before the catcher whose
  // pointer it holds.
  destroyCrashHandler();
  s_finalizer.reset();
  s_catcher.reset();
}

void checkPreviousCrash()
{
  QFile file(crashReportFileName());
  if (!file.open(QIODevice::ReadOnly))
    return;
  const QByteArray report = file.readAll();
  // Returns only when the dialog is closed; if the program ends before that, the file stays for
  // the next start.
  showCrashDialog(QString::fromUtf8(report), true);
  file.close();
  file.remove();
}

void showCrashDialog(const QString &report, bool previousCrash)
{
  CrashHandlerDialog dialog(previousCrash);
  dialog.setBacktrace(report);
  dialog.exec();
}
