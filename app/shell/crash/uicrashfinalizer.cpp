#include "uicrashfinalizer.h"

#include "crashevent.h"
#include "crasheventcatcher.h"
#include "privatefile.h"

#include <QCoreApplication>

#include <unistd.h>

UICrashFinalizer::UICrashFinalizer(CrashHandlerPosix *handler, CrashEventCatcher *catcher, std::string crashReportPath)
    : CrashHandlerFinalizer(handler), m_catcher(catcher), m_crashReportPath(std::move(crashReportPath))
{
}

void UICrashFinalizer::operator()()
{
  if (m_handler->mainThreadCrashed()) {
    emit m_catcher->emergency();
    saveReport();
    return;
  }
  QCoreApplication::postEvent(QCoreApplication::instance(), new CrashEvent(m_handler));
  m_handler->waitForKill();
}

/* The report holds paths and stack contents: it goes into a new private file, never through a
 * file or link that someone left in its place. */
void UICrashFinalizer::saveReport() const
{
  ::unlink(m_crashReportPath.c_str());
  const int fd = createPrivateFile(m_crashReportPath.c_str());
  if (fd < 0)
    return;
  const std::string &report = m_handler->crashInfo();
  writeFully(fd, report.data(), report.size());
  ::close(fd);
}
