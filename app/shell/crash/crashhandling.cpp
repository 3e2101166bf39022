/*
 * Keeps the process's one crash handler behind an atomic pointer: creation publishes it, its hooks
 * read it, and destruction withdraws it.
 */
#include "crashhandling.h"

#include "crashhandlerposix.h"

#include <atomic>
#include <memory>
#include <new>

namespace {

std::atomic<CrashHandlerPosix *> s_currentHandler{nullptr};
static_assert(std::atomic<CrashHandlerPosix *>::is_always_lock_free, "the signal handler reads it");

} // namespace

bool createCrashHandler(const std::string &miniDumpPath)
{
  if (s_currentHandler.load() != nullptr)
    return true;
  std::unique_ptr<CrashHandlerPosix> handler;
  try {
    handler = std::make_unique<CrashHandlerPosix>(miniDumpPath);
  } catch (const std::bad_alloc &) {
    return false;
  }
  // Published before install(), so a hook that fires as soon as it is in place already finds the
  // handler; if installing fails, the unique_ptr deletes it.
  s_currentHandler.store(handler.get());
  if (!handler->install()) {
    s_currentHandler.store(nullptr);
    return false;
  }
  handler.release();
  return true;
}

void destroyCrashHandler()
{
  CrashHandlerPosix *const handler = s_currentHandler.load();
  if (handler == nullptr)
    return;
  handler->uninstall();
  s_currentHandler.store(nullptr);
  delete handler;
}

CrashHandlerPosix *currentCrashHandler() { return s_currentHandler.load(); }
