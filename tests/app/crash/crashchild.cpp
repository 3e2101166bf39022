#include "crashchild.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace CrashChild {

namespace {

const char SCENARIO_OPTION[] = "--crash-scenario";
constexpr int CHILD_TIMEOUT_MS = 60000;

// AddressSanitizer would otherwise install its own handlers for the signals the crash handler reports.
const char SANITIZER_SIGNALS_OFF[] = "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0";

std::vector<std::string> childEnvironment()
{
  std::vector<std::string> variables;
  std::string asanOptions = SANITIZER_SIGNALS_OFF;
  for (char **variable = environ; *variable != nullptr; ++variable) {
    const std::string entry = *variable;
    if (entry.rfind("ASAN_OPTIONS=", 0) == 0)
      asanOptions = entry.substr(std::strlen("ASAN_OPTIONS=")) + ":" + asanOptions;
    else
      variables.push_back(entry);
  }
  variables.push_back("ASAN_OPTIONS=" + asanOptions);
  return variables;
}

std::vector<char *> pointersTo(std::vector<std::string> &texts)
{
  std::vector<char *> pointers;
  for (std::string &text : texts)
    pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

} // namespace

const char READY_LINE[] = "ready\n";

bool End::killedBy(int signalNumber) const
{
  return !timedOut && WIFSIGNALED(status) && WTERMSIG(status) == signalNumber;
}

bool End::exitedWith(int code) const { return !timedOut && WIFEXITED(status) && WEXITSTATUS(status) == code; }

QByteArray End::describe() const
{
  if (timedOut)
    return "timed out";
  if (WIFSIGNALED(status))
    return "signal " + QByteArray::number(WTERMSIG(status));
  return "exit " + QByteArray::number(WEXITSTATUS(status));
}

const char *scenarioArgument(int argc, char **argv)
{
  return argc == 3 && std::strcmp(argv[1], SCENARIO_OPTION) == 0 ? argv[2] : nullptr;
}

End run(const char *scenario, const QString &workingDirectory, int signalWhenReady)
{
  End end;
  int output[2];
  if (::pipe2(output, O_CLOEXEC) != 0)
    qFatal("pipe2: %s", std::strerror(errno));

  const std::string program = QCoreApplication::applicationFilePath().toStdString();
  const std::string directory = workingDirectory.toStdString();
  std::vector<std::string> arguments{program, SCENARIO_OPTION, scenario};
  std::vector<std::string> environment = childEnvironment();
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  ::posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
  pid_t child = 0;
  const int spawned = ::posix_spawn(&child, program.c_str(), &actions, nullptr, pointersTo(arguments).data(),
                                    pointersTo(environment).data());
  ::posix_spawn_file_actions_destroy(&actions);
  ::close(output[1]);
  if (spawned != 0)
    qFatal("posix_spawn: %s", std::strerror(spawned));

  QElapsedTimer clock;
  clock.start();
  bool signalSent = signalWhenReady == 0;
  for (;;) {
    pollfd readable = {output[0], POLLIN, 0};
    const int remaining = static_cast<int>(CHILD_TIMEOUT_MS - clock.elapsed());
    if (remaining <= 0 || ::poll(&readable, 1, remaining) == 0) {
      end.timedOut = true;
      ::kill(child, SIGKILL);
      break;
    }
    char buffer[4096];
    const ssize_t got = ::read(output[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR)
      continue;
    if (got <= 0)
      break;
    end.output.append(buffer, static_cast<int>(got));
    if (!signalSent && end.output.contains(READY_LINE)) {
      ::kill(child, signalWhenReady);
      signalSent = true;
    }
  }
  ::close(output[0]);
  while (::waitpid(child, &end.status, 0) < 0 && errno == EINTR) {
  }
  return end;
}

void disableCoreFiles()
{
  const rlimit none = {0, 0};
  ::setrlimit(RLIMIT_CORE, &none);
}

} // namespace CrashChild
