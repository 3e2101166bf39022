#ifndef ZLX_UICRASHFINALIZER_H
#define ZLX_UICRASHFINALIZER_H

#include "crashhandlerfinalizer.h"
#include "crashhandlerposix.h"

#include <string>

class CrashEventCatcher;

/*! Decides what the user sees of a crash; runs on the crash handler's thread.
 *
 * A crash of the GUI thread is saved to the crash report file, to be shown at the next start. A
 * crash of any other thread is handed to the GUI thread, which shows it at once and then ends the
 * process; this thread waits for that.
 */
class UICrashFinalizer : public CrashHandlerFinalizer<CrashHandlerPosix> {
public:
  UICrashFinalizer(CrashHandlerPosix *handler, CrashEventCatcher *catcher, std::string crashReportPath);

  void operator()() override;

private:
  void saveReport() const;

  CrashEventCatcher *const m_catcher;
  const std::string m_crashReportPath;
};

#endif // ZLX_UICRASHFINALIZER_H
