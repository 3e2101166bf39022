#ifndef ZLX_TESTS_CRASHCHILD_H
#define ZLX_TESTS_CRASHCHILD_H

#include <QByteArray>
#include <QString>

/*! Crashes are run in children: the test binary runs itself again with a scenario argument.
 *
 * The child's main calls scenarioArgument(); the parent calls runCrashChild() and reads how the
 * child ended. Children get the sanitizers' fault-signal handling switched off (it would take
 * the signals from the crash handler) and leave no core files.
 */
namespace CrashChild {

/*! How a child ended: the waitpid() status and what it wrote to its standard output. */
struct End {
  int status = 0;
  QByteArray output;
  bool timedOut = false;

  bool killedBy(int signalNumber) const;
  bool exitedWith(int code) const;
  /*! "signal 11", "exit 0" or "timed out", for failure messages. */
  QByteArray describe() const;
};

/*! The scenario a child was started for, or null in the parent. */
const char *scenarioArgument(int argc, char **argv);

/*! What a child scenario writes when it is ready for a signal from outside. */
extern const char READY_LINE[];

/*! Runs the scenario in a child with that working directory and waits for its end (at most a
 *  minute, then it is killed). With a signal, the child gets it once it wrote READY_LINE. */
End run(const char *scenario, const QString &workingDirectory, int signalWhenReady = 0);

/*! Stops core files of children; call once in the parent. */
void disableCoreFiles();

} // namespace CrashChild

#endif // ZLX_TESTS_CRASHCHILD_H
