#ifndef ZLX_CRASHHANDLERFINALIZER_H
#define ZLX_CRASHHANDLERFINALIZER_H

/*! What the crash handler does with a finished report: called on the handler's own thread
 *  after the report and the minidump are written, while the crashed thread waits. */
class CrashHandlerFinalizerRoot {
public:
  virtual void operator()() = 0;
  virtual ~CrashHandlerFinalizerRoot() = default;
};

/*! A finalizer bound to the crash handler whose reports it receives. */
template <typename CrashHandler> class CrashHandlerFinalizer : public CrashHandlerFinalizerRoot {
public:
  explicit CrashHandlerFinalizer(CrashHandler *handler) : m_handler(handler) {}

protected:
  CrashHandler *const m_handler;
};

#endif // ZLX_CRASHHANDLERFINALIZER_H
