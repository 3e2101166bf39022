#ifndef ZLX_CRASHEVENT_H
#define ZLX_CRASHEVENT_H

#include <QEvent>

class CrashHandlerBase;

/*! Brings the report of a crash off the GUI thread to the GUI thread, which shows it. */
class CrashEvent : public QEvent {
public:
  explicit CrashEvent(CrashHandlerBase *handler);

  CrashHandlerBase *handler() const;

  /*! The event type, registered with Qt on the first call. */
  static QEvent::Type registeredType();

private:
  CrashHandlerBase *const m_handler;
};

#endif // ZLX_CRASHEVENT_H
