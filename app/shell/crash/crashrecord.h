#ifndef ZLX_CRASHRECORD_H
#define ZLX_CRASHRECORD_H

#include <cstdint>
#include <sys/types.h>
#include <ucontext.h>

/*! How a thread died. A corrupted heap ends the process inside the C library (SIGABRT, which the
 *  handler leaves alone), so it has no kind here. */
enum class CrashKind : std::uint32_t {
  UnhandledException = 0, //!< a fault signal or an uncaught C++ exception
  PureVirtualCall = 1,
  InvalidParameter = 2, //!< no library calls this on Linux; only a direct call reports it
};

/*! Exception codes of the report header, under the names that crash reports have always used
 *  for these faults. */
namespace CrashCode {
constexpr std::uint32_t ACCESS_VIOLATION = 0xc0000005;       //!< SIGSEGV
constexpr std::uint32_t IN_PAGE_ERROR = 0xc0000006;          //!< SIGBUS
constexpr std::uint32_t INTEGER_DIVIDE_BY_ZERO = 0xc0000094; //!< SIGFPE
constexpr std::uint32_t ILLEGAL_INSTRUCTION = 0xc000001d;    //!< SIGILL
constexpr std::uint32_t CPP_EXCEPTION = 0xe06d7363;          //!< uncaught C++ exception
} // namespace CrashCode

/*! What the crashing thread leaves for the handler thread: written by the crashing thread in
 *  async-signal-safe steps only, read by the handler thread while the crashing thread waits. */
struct CrashRecord {
  static constexpr int MAX_FRAMES = 128;
  //! backtrace() also lists the hand-off's own frames before the crashing one.
  static constexpr int MAX_RAW_FRAMES = MAX_FRAMES + 16;

  CrashKind kind = CrashKind::UnhandledException;
  std::uint32_t exceptionCode = 0;
  int signalNumber = 0; //!< 0 when no signal was involved
  pid_t threadId = 0;
  bool hasContext = false; //!< registers and frames are present (unhandled exceptions only)
  ucontext_t context;
  void *programCounter = nullptr; //!< frame 0 of the backtrace
  void *rawFrames[MAX_RAW_FRAMES];
  int rawFrameCount = 0;
};

#endif // ZLX_CRASHRECORD_H
