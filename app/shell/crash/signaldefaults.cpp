/*
 * Restores default signal actions, which also lets the process end by SIGABRT without running a
 * handler.
 */
#include "signaldefaults.h"

#include <csignal>
#include <cstdlib>

void resetSignalToDefault(int signalNumber)
{
  struct sigaction action = {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  ::sigaction(signalNumber, &action, nullptr);
}

void abortProcess()
{
  resetSignalToDefault(SIGABRT);
  std::abort();
}
