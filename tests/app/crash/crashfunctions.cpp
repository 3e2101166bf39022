#include "crashfunctions.h"

#include <stdexcept>
#include <sys/mman.h>
#include <unistd.h>

namespace {

std::size_t pageSize() { return static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)); }

__attribute__((noipa)) void writeFromHiddenFunction(volatile char *page) { *page = 1; }

} // namespace

volatile char *protectedPage()
{
  return static_cast<volatile char *>(::mmap(nullptr, pageSize(), PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
}

volatile char *pageBeyondEndOfFile()
{
  const int fd = ::memfd_create("empty", MFD_CLOEXEC);
  return static_cast<volatile char *>(::mmap(nullptr, pageSize(), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0));
}

__attribute__((noipa)) void writeToProtectedPage(volatile char *page) { *page = 1; }

__attribute__((noipa)) void touchBeyondEndOfFile(volatile char *page) { *page = 1; }

__attribute__((noipa, no_sanitize_undefined)) int divideByZero(volatile int divisor)
{
  // 1 / divisor would be compiled without a division.
  volatile int dividend = 7;
  return dividend / divisor;
}

__attribute__((noipa)) void executeIllegalInstruction() { __builtin_trap(); }

__attribute__((noipa)) void throwUncaught() { throw std::runtime_error("nobody catches this"); }

__attribute__((noipa)) int recurseThenCrash(int depth, volatile char *page)
{
  if (depth == 0) {
    *page = 1;
    return 0;
  }
  // Stored through a volatile so that the compiler cannot turn the recursion into a loop.
  volatile int below = recurseThenCrash(depth - 1, page);
  return below + 1;
}

__attribute__((noipa)) void writeThroughHiddenFunction(volatile char *page) { writeFromHiddenFunction(page); }

__attribute__((noipa)) static void callPure(PureBase &object) { object.pure(); }

PureBase::PureBase() { callPure(*this); }
