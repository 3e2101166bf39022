#ifndef ZLX_CRASHHANDLERPOSIX_H
#define ZLX_CRASHHANDLERPOSIX_H

#include "crashhandlerbase.h"
#include "crashrecord.h"
#include "tokenpipe.h"

#include <atomic>
#include <csignal>
#include <exception>
#include <memory>
#include <pthread.h>

/*! The crash handler of a Linux process.
 *
 * It reports the fault signals SIGSEGV, SIGBUS, SIGFPE and SIGILL, uncaught C++ exceptions and
 * calls of pure virtual functions of any thread. The crashing thread only takes its backtrace and
 * hands the crash over; a thread of the handler's own writes the report and the minidump and calls
 * the finalizer, while the crashing thread waits. One crash is handled at a time.
 *
 * Constructed, installed, uninstalled and destroyed on the GUI thread, which gets an alternate
 * signal stack so that a stack overflow there is reported too. Worker threads have none.
 */
class CrashHandlerPosix : public CrashHandlerBase {
public:
  explicit CrashHandlerPosix(std::string miniDumpPath);
  ~CrashHandlerPosix() override;

  const std::string &crashInfo() const override;
  bool install() override;
  bool mainThreadCrashed() const override;
  /*! Also tells the crashed thread that the caller ends the process. */
  void proceedToKill() override;
  void uninstall() override;
  void waitForKill() override;

  /*! Reports an invalid argument that the caller cannot recover from, then returns. */
  static void crashInvalidParameterHandler();
  /*! Reports a call of a pure virtual function and ends the process by SIGABRT. */
  [[noreturn]] static void crashPureCallHandler();

private:
  static void crashSignalHandler(int signalNumber, siginfo_t *info, void *context);
  [[noreturn]] static void crashTerminateHandler();
  static void *handlerThreadMain(void *handler);

  void handOver(CrashKind kind, std::uint32_t exceptionCode, int signalNumber, const ucontext_t *context,
                void *programCounter);
  bool openPipes();
  void closePipes();
  bool startHandlerThread();
  bool joinHandlerThread();
  void handlerLoop();
  void installHooks();
  void restoreHooks();

  const pid_t m_processId;
  const pid_t m_guiThreadId;

  TokenPipe m_gate;  //!< holds one token while no crash is being handled
  TokenPipe m_crash; //!< the crashing thread wakes the handler thread
  TokenPipe m_done;  //!< the handler thread lets the crashing thread go on
  TokenPipe m_kill;  //!< waitForKill() and proceedToKill()
  pthread_t m_thread{};
  std::atomic<pid_t> m_handlerThreadId{0};
  bool m_threadRunning = false;
  bool m_installed = false;
  std::atomic<bool> m_stop{false};
  std::atomic<bool> m_killing{false}; //!< proceedToKill() was called: the process is being ended

  struct sigaction m_previousActions[4];
  std::terminate_handler m_previousTerminateHandler = nullptr;
  std::unique_ptr<char[]> m_alternateStack;
  stack_t m_previousAlternateStack{};

  CrashRecord m_record;
  std::string m_crashText;
};

#endif // ZLX_CRASHHANDLERPOSIX_H
