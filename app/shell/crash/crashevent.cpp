/*
 * Carries a handler pointer, not owned, under a Qt event type registered at run time.
 */
#include "crashevent.h"

CrashEvent::CrashEvent(CrashHandlerBase *handler) : QEvent(registeredType()), m_handler(handler) {}

CrashHandlerBase *CrashEvent::handler() const { return m_handler; }

QEvent::Type CrashEvent::registeredType()
{
  // Initialised once, even with concurrent first calls.
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}
