/*
 * Filters out crash events and, after the report dialog closes, ends the process instead of
 * returning.
 */
#include "crasheventcatcher.h"

#include "crashevent.h"
#include "crashhandlerbase.h"
#include "crashreporting.h"
#include "signaldefaults.h"

CrashEventCatcher::CrashEventCatcher(int crashEventType) : QObject(nullptr), m_crashEventType(crashEventType) {}

bool CrashEventCatcher::eventFilter(QObject *watched, QEvent *event)
{
  if (event->type() != m_crashEventType)
    return QObject::eventFilter(watched, event);

  emit emergency();
  CrashHandlerBase *const handler = static_cast<CrashEvent *>(event)->handler();
  showCrashDialog(QString::fromStdString(handler->crashInfo()), false);
  // Releases a finalizer blocked in waitForKill() before the process is aborted.
  handler->proceedToKill();
  abortProcess();
}
