#ifndef ZLX_CRASHHANDLING_H
#define ZLX_CRASHHANDLING_H

#include <string>

class CrashHandlerPosix;

/*! Makes and installs the process's crash handler, which becomes the current one; true at once
 *  when one is already installed. False when it cannot be made or installed; the process then runs
 *  without crash reporting. Call on the GUI thread. */
bool createCrashHandler(const std::string &miniDumpPath);

/*! Uninstalls and deletes the current crash handler, if any. Call on the GUI thread. */
void destroyCrashHandler();

/*! The installed crash handler, or null; read by its hooks, so async-signal-safe. */
CrashHandlerPosix *currentCrashHandler();

#endif // ZLX_CRASHHANDLING_H
