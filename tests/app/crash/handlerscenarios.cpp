/*
 * Runs one named crash or install scenario in the current process, and also splits the text that
 * such a run printed back into reports. runHandlerScenario looks the name up in two tables: a
 * crash entry gets the printing finalizer installed before its function is called, while an
 * install entry installs and removes the handler itself and prints what it measured. The finalizer
 * puts each report between a begin and an end marker, and printedReports searches for the same
 * markers, so both sides have to change together.
 */
#include "handlerscenarios.h"

#include "crashchild.h"
#include "crashfunctions.h"
#include "crashhandlerfinalizer.h"
#include "crashhandlerposix.h"
#include "crashhandling.h"
#include "privatefile.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <string>
#include <thread>
#include <unistd.h>

const char SCENARIO_MINIDUMP[] = "crash.mdmp";

namespace {

// The thread's name and a line break follow this marker, so a report opens with "=== report main"
// or "=== report worker" and its text starts on the next line.
const char REPORT_BEGIN[] = "=== report ";
const char REPORT_END[] = "\n=== end\n";

void print(const std::string &text) { writeFully(STDOUT_FILENO, text.data(), text.size()); }

class PrintingFinalizer : public CrashHandlerFinalizer<CrashHandlerPosix> {
public:
  using CrashHandlerFinalizer::CrashHandlerFinalizer;
  void operator()() override
  {
    print(REPORT_BEGIN + std::string(m_handler->mainThreadCrashed() ? "main\n" : "worker\n") + m_handler->crashInfo() +
          REPORT_END);
  }
};

/* Behaves like the user interface's finalizer for a crash off the GUI thread. */
class WaitingFinalizer : public PrintingFinalizer {
public:
  using PrintingFinalizer::PrintingFinalizer;
  void operator()() override
  {
    PrintingFinalizer::operator()();
    // Set after the report is written, so whoever sees true knows that the output is out and that
    // this thread goes on to wait.
    reached.store(true);
    m_handler->waitForKill();
  }
  // Written on the thread that runs the finalizer and polled by the thread that uninstalls, hence
  // atomic.
  std::atomic<bool> reached{false};
};

// The finalizer is a function-local static, so it outlives this call and the pointer given to the
// handler stays valid. There is one object per Finalizer type, bound to the handler that was
// current at the first call.
template <typename Finalizer> Finalizer &installHandler()
{
  if (!createCrashHandler(SCENARIO_MINIDUMP))
    std::abort();
  static Finalizer finalizer(currentCrashHandler());
  currentCrashHandler()->setFinalizer(&finalizer);
  return finalizer;
}

// Linux lists one directory per thread under /proc/self/task; the entries skipped for their
// leading dot are "." and "..".
int threadCount()
{
  int count = 0;
  DIR *tasks = ::opendir("/proc/self/task");
  while (const dirent *entry = ::readdir(tasks)) {
    if (entry->d_name[0] != '.')
      ++count;
  }
  ::closedir(tasks);
  return count;
}

bool hookedSignalsAtDefault()
{
  for (const int signalNumber : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) {
    // With a null new action, sigaction only reports the present one and changes nothing.
    struct sigaction action;
    ::sigaction(signalNumber, nullptr, &action);
    if (action.sa_handler != SIG_DFL)
      return false;
  }
  return true;
}

stack_t alternateStack()
{
  stack_t stack;
  ::sigaltstack(nullptr, &stack);
  return stack;
}

// Compares field by field, because a struct may hold padding bytes with unspecified content.
bool sameAlternateStack(const stack_t &one, const stack_t &other)
{
  return one.ss_sp == other.ss_sp && one.ss_size == other.ss_size && one.ss_flags == other.ss_flags;
}

// The calling thread sits in join() while the work crashes; when the work returns instead, the
// caller goes on only after it.
void onWorker(void (*work)()) { std::thread(work).join(); }

int createTwiceThenUninstall()
{
  // The state before the first install is recorded here, since the figures printed at the end are
  // differences from it or comparisons with it.
  const int threadsBefore = threadCount();
  const std::terminate_handler terminateBefore = std::get_terminate();
  const stack_t alternateStackBefore = alternateStack();
  const bool first = createCrashHandler(SCENARIO_MINIDUMP);
  CrashHandlerPosix *const handler = currentCrashHandler();
  const int threadsAfterFirst = threadCount();
  const bool second = createCrashHandler("other.mdmp");
  const bool sameHandler = currentCrashHandler() == handler;
  // An alternate signal stack belongs to one thread, so this has to be read on the thread that
  // created the handler and before the handler is destroyed.
  const bool ownAlternateStack = !sameAlternateStack(alternateStack(), alternateStackBefore);
  const int threadsAfterSecond = threadCount();
  destroyCrashHandler();
  // Thread counts are printed relative to the start: 1 thread before and 2 after the first create
  // print 1. The third figure is counted after uninstalling.
  std::printf("created=%d,%d sameHandler=%d handlerThreads=%d,%d,%d ownAlternateStack=%d\n", first, second, sameHandler,
              threadsAfterFirst - threadsBefore, threadsAfterSecond - threadsBefore, threadCount() - threadsBefore,
              ownAlternateStack);
  std::printf("current=%s signalsDefault=%d terminateRestored=%d alternateStackRestored=%d\n",
              currentCrashHandler() == nullptr ? "none" : "left", hookedSignalsAtDefault(),
              std::get_terminate() == terminateBefore, sameAlternateStack(alternateStack(), alternateStackBefore));
  return 0;
}

/* The handler thread never comes back from its finalizer: uninstalling must give up on it. */
int uninstallWhileFinalizerWaits()
{
  WaitingFinalizer &finalizer = installHandler<WaitingFinalizer>();
  // Detached, because destroying a std::thread that is still joinable would call std::terminate.
  std::thread(writeToProtectedPage, protectedPage()).detach();
  while (!finalizer.reached.load())
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const auto start = std::chrono::steady_clock::now();
  destroyCrashHandler();
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  std::printf("uninstallMilliseconds=%lld\n", static_cast<long long>(took.count()));
  std::fflush(stdout);
  return 0;
}

/* Crashes of the first kind run with the printing finalizer installed. */
struct CrashScenario {
  const char *name;
  void (*crash)();
};

// Lambdas without captures convert to plain function pointers, so the table needs no further
// storage for them.
const CrashScenario CRASHES[] = {
    {"segv-main", [] { writeToProtectedPage(protectedPage()); }},
    {"segv-worker", [] { onWorker([] { writeToProtectedPage(protectedPage()); }); }},
    {"bus-main", [] { touchBeyondEndOfFile(pageBeyondEndOfFile()); }},
    {"fpe-main", [] { divideByZero(0); }},
    {"ill-main", executeIllegalInstruction},
    {"throw-main", throwUncaught},
    {"throw-worker", [] { onWorker(throwUncaught); }},
    {"hidden-main", [] { writeThroughHiddenFunction(protectedPage()); }},
    {"deep-main", [] { recurseThenCrash(200, protectedPage()); }},
    {"pure-main", [] { PureDerived object; }},
    {"trap-main", [] { std::raise(SIGTRAP); }},
    {"idle-main",
     [] {
       // Printed when the handler is already installed, so a reader of this line may send its
       // signal from then on.
       print(CrashChild::READY_LINE);
       // pause() returns after a signal handler has returned; the loop keeps the process waiting.
       for (;;)
         ::pause();
     }},
    {"invalid-then-segv",
     [] {
       // Both calls have to return, on this thread and on a worker, or the fault below is not
       // reached.
       CrashHandlerPosix::crashInvalidParameterHandler();
       onWorker(CrashHandlerPosix::crashInvalidParameterHandler);
       writeToProtectedPage(protectedPage());
     }},
};

struct InstallScenario {
  const char *name;
  int (*run)();
};

const InstallScenario INSTALLS[] = {
    {"create-twice", createTwiceThenUninstall},
    {"uninstall-stuck", uninstallWhileFinalizerWaits},
};

} // namespace

// Returns 2 for an unknown name, the result of an install scenario, or 0 when a crash function
// comes back.
int runHandlerScenario(const char *name)
{
  for (const CrashScenario &scenario : CRASHES) {
    if (std::strcmp(scenario.name, name) == 0) {
      installHandler<PrintingFinalizer>();
      scenario.crash();
      return 0;
    }
  }
  for (const InstallScenario &scenario : INSTALLS) {
    if (std::strcmp(scenario.name, name) == 0)
      return scenario.run();
  }
  std::fprintf(stderr, "no crash scenario %s\n", name);
  return 2;
}

// For "=== report main\nabc\n=== end\n" the marker takes 11 characters, textStart is 16 and the
// end marker is found at 19, which gives the thread "main" and the text "abc".
QVector<PrintedReport> printedReports(const QByteArray &output)
{
  QVector<PrintedReport> reports;
  int begin = output.indexOf(REPORT_BEGIN);
  while (begin >= 0) {
    const int textStart = output.indexOf('\n', begin) + 1;
    const int end = output.indexOf(REPORT_END, textStart);
    // A report cut off before its end marker is dropped; the complete ones before it are kept.
    if (end < 0)
      break;
    const QByteArray thread =
        output.mid(begin + int(std::strlen(REPORT_BEGIN)), textStart - 1 - begin - int(std::strlen(REPORT_BEGIN)));
    reports.append({thread == "main", output.mid(textStart, end - textStart)});
    // The search goes on from the end marker, so a begin marker inside a report's text does not
    // start another report.
    begin = output.indexOf(REPORT_BEGIN, end);
  }
  return reports;
}
