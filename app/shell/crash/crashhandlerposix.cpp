#include "crashhandlerposix.h"

#include "crashhandlerfinalizer.h"
#include "crashhandling.h"
#include "crashreport.h"
#include "minidump.h"
#include "signaldefaults.h"

#include <algorithm>
#include <ctime>
#include <execinfo.h>
#include <new>
#include <unistd.h>

namespace {

constexpr int HOOKED_SIGNALS[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};
constexpr std::size_t HANDLER_THREAD_STACK_SIZE = 65536;
constexpr std::size_t ALTERNATE_STACK_SIZE = 65536;
constexpr int UNINSTALL_TIMEOUT_SECONDS = 10;

std::uint32_t exceptionCodeOf(int signalNumber)
{
  switch (signalNumber) {
  case SIGBUS:
    return CrashCode::IN_PAGE_ERROR;
  case SIGFPE:
    return CrashCode::INTEGER_DIVIDE_BY_ZERO;
  case SIGILL:
    return CrashCode::ILLEGAL_INSTRUCTION;
  default:
    return CrashCode::ACCESS_VIOLATION;
  }
}

sigset_t hookedSignalSet()
{
  sigset_t signals;
  sigemptyset(&signals);
  for (const int signalNumber : HOOKED_SIGNALS)
    sigaddset(&signals, signalNumber);
  return signals;
}

std::size_t alternateStackSize()
{
  const long systemMinimum = ::sysconf(_SC_SIGSTKSZ);
  return std::max(ALTERNATE_STACK_SIZE, systemMinimum > 0 ? static_cast<std::size_t>(systemMinimum) : 0);
}

} // namespace

CrashHandlerPosix::CrashHandlerPosix(std::string miniDumpPath)
    : CrashHandlerBase(std::move(miniDumpPath)), m_processId(::getpid()), m_guiThreadId(::gettid())
{
}

CrashHandlerPosix::~CrashHandlerPosix()
{
  uninstall();
  if (m_threadRunning) {
    // The handler thread is stuck in a finalizer: it keeps its pipes for the rest of the process.
    ::pthread_detach(m_thread);
    for (TokenPipe *pipe : {&m_gate, &m_crash, &m_done, &m_kill})
      pipe->abandon();
  }
}

const std::string &CrashHandlerPosix::crashInfo() const { return m_crashText; }

bool CrashHandlerPosix::install()
{
  if (m_installed)
    return true;
  m_alternateStack.reset(new (std::nothrow) char[alternateStackSize()]);
  if (!m_alternateStack || !openPipes())
    return false;
  m_gate.put();
  // The first backtrace() loads the unwinder, which allocates: not something a signal handler may do.
  void *warmUp[1];
  ::backtrace(warmUp, 1);
  if (!startHandlerThread()) {
    closePipes();
    return false;
  }
  installHooks();
  m_installed = true;
  return true;
}

bool CrashHandlerPosix::mainThreadCrashed() const { return m_record.threadId == m_guiThreadId; }

void CrashHandlerPosix::proceedToKill()
{
  m_killing.store(true);
  m_kill.put();
}

void CrashHandlerPosix::uninstall()
{
  if (!m_installed)
    return;
  m_installed = false;
  m_stop.store(true);
  restoreHooks();
  m_crash.put();
  if (joinHandlerThread())
    closePipes();
}

void CrashHandlerPosix::waitForKill() { m_kill.take(); }

void CrashHandlerPosix::crashInvalidParameterHandler()
{
  if (CrashHandlerPosix *const handler = currentCrashHandler())
    handler->handOver(CrashKind::InvalidParameter, 0, 0, nullptr, nullptr);
}

void CrashHandlerPosix::crashPureCallHandler()
{
  if (CrashHandlerPosix *const handler = currentCrashHandler())
    handler->handOver(CrashKind::PureVirtualCall, 0, 0, nullptr, nullptr);
  abortProcess();
}

void CrashHandlerPosix::crashSignalHandler(int signalNumber, siginfo_t *, void *context)
{
  if (CrashHandlerPosix *const handler = currentCrashHandler()) {
    auto *const machine = static_cast<ucontext_t *>(context);
    handler->handOver(CrashKind::UnhandledException, exceptionCodeOf(signalNumber), signalNumber, machine,
                      reinterpret_cast<void *>(machine->uc_mcontext.gregs[REG_RIP]));
  }
  // Returning alone would run a faulting instruction again, but would not end the process for a
  // signal sent from outside; the raised signal is delivered with the default action on return.
  resetSignalToDefault(signalNumber);
  ::raise(signalNumber);
}

void CrashHandlerPosix::crashTerminateHandler()
{
  if (CrashHandlerPosix *const handler = currentCrashHandler()) {
    ucontext_t context;
    ::getcontext(&context);
    // Frame 0 is the C++ runtime's terminate call, not this hook.
    handler->handOver(CrashKind::UnhandledException, CrashCode::CPP_EXCEPTION, 0, &context,
                      __builtin_return_address(0));
  }
  abortProcess();
}

void *CrashHandlerPosix::handlerThreadMain(void *handler)
{
  static_cast<CrashHandlerPosix *>(handler)->handlerLoop();
  return nullptr;
}

/* Runs on the crashing thread, from a signal handler too: async-signal-safe steps only. */
void CrashHandlerPosix::handOver(CrashKind kind, std::uint32_t exceptionCode, int signalNumber,
                                 const ucontext_t *context, void *programCounter)
{
  const pid_t thread = ::gettid();
  // A forked child shares the pipes but not the handler thread, and the handler thread cannot
  // wait for itself.
  if (::getpid() != m_processId || thread == m_handlerThreadId.load())
    return;
  if (!m_gate.take())
    return;
  m_record.kind = kind;
  m_record.exceptionCode = exceptionCode;
  m_record.signalNumber = signalNumber;
  m_record.threadId = thread;
  m_record.hasContext = context != nullptr;
  m_record.rawFrameCount = 0;
  if (context != nullptr) {
    m_record.context = *context;
    m_record.programCounter = programCounter;
    m_record.rawFrameCount = ::backtrace(m_record.rawFrames, CrashRecord::MAX_RAW_FRAMES);
  }
  m_crash.put();
  m_done.take();
  // The thread that let the finalizer go on ends the process itself; ending it here as well would
  // race with that.
  if (m_killing.load()) {
    for (;;)
      ::pause();
  }
  m_gate.put();
}

bool CrashHandlerPosix::openPipes()
{
  if (m_gate.open() && m_crash.open() && m_done.open() && m_kill.open())
    return true;
  closePipes();
  return false;
}

void CrashHandlerPosix::closePipes()
{
  for (TokenPipe *pipe : {&m_gate, &m_crash, &m_done, &m_kill})
    pipe->close();
}

bool CrashHandlerPosix::startHandlerThread()
{
  // The thread inherits the blocked signals: a fault there ends the process by the default action
  // instead of waiting for itself.
  const sigset_t blocked = hookedSignalSet();
  sigset_t previous;
  ::pthread_sigmask(SIG_BLOCK, &blocked, &previous);
  pthread_attr_t attributes;
  ::pthread_attr_init(&attributes);
  ::pthread_attr_setstacksize(&attributes, HANDLER_THREAD_STACK_SIZE);
  m_threadRunning = ::pthread_create(&m_thread, &attributes, handlerThreadMain, this) == 0;
  ::pthread_attr_destroy(&attributes);
  ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return m_threadRunning;
}

bool CrashHandlerPosix::joinHandlerThread()
{
  timespec deadline;
  ::clock_gettime(CLOCK_REALTIME, &deadline);
  deadline.tv_sec += UNINSTALL_TIMEOUT_SECONDS;
  if (::pthread_timedjoin_np(m_thread, nullptr, &deadline) != 0)
    return false;
  m_threadRunning = false;
  return true;
}

void CrashHandlerPosix::handlerLoop()
{
  m_handlerThreadId.store(::gettid());
  while (m_crash.take() && !m_stop.load()) {
    // Whatever fails here, the crashed thread must be let go.
    try {
      m_crashText.clear();
      m_crashText = crashReportText(m_record);
      writeMiniDump(miniDumpPath(), m_record);
      if (CrashHandlerFinalizerRoot *const finalize = finalizer())
        (*finalize)();
    } catch (...) {
    }
    m_done.put();
  }
}

void CrashHandlerPosix::installHooks()
{
  stack_t stack = {};
  stack.ss_sp = m_alternateStack.get();
  stack.ss_size = alternateStackSize();
  ::sigaltstack(&stack, &m_previousAlternateStack);

  struct sigaction action = {};
  action.sa_sigaction = crashSignalHandler;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  // A fault inside the handler itself then ends the process instead of waiting for the gate it holds.
  action.sa_mask = hookedSignalSet();
  for (std::size_t i = 0; i < std::size(HOOKED_SIGNALS); ++i)
    ::sigaction(HOOKED_SIGNALS[i], &action, &m_previousActions[i]);
  m_previousTerminateHandler = std::set_terminate(crashTerminateHandler);
}

void CrashHandlerPosix::restoreHooks()
{
  std::set_terminate(m_previousTerminateHandler);
  for (std::size_t i = 0; i < std::size(HOOKED_SIGNALS); ++i)
    ::sigaction(HOOKED_SIGNALS[i], &m_previousActions[i], nullptr);
  stack_t previous = m_previousAlternateStack;
  previous.ss_flags &= SS_DISABLE;
  ::sigaltstack(&previous, nullptr);
}

/* Vtables name this for their pure virtual slots; the executable's definition replaces the C++
 * runtime's. */
extern "C" [[noreturn]] void __cxa_pure_virtual()
{
  if (currentCrashHandler() != nullptr)
    CrashHandlerPosix::crashPureCallHandler();
  // What the C++ runtime does without a crash handler.
  static const char message[] = "pure virtual method called\n";
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, message, sizeof message - 1);
  std::terminate();
}
