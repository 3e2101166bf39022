#ifndef ZLX_CRASHREPORTING_H
#define ZLX_CRASHREPORTING_H

#include <QString>

/*! Crash reporting of the desktop program, connected to its user interface.
 *
 * A crash off the GUI thread is shown at once in the crash dialog, after which the program ends.
 * A crash of the GUI thread is saved to the crash report file, "<software name>_crashDump.txt" in
 * the working directory, and shown by checkPreviousCrash() at the next start. The first crash's
 * minidump is kept in "<software name>_minidump.mdmp".
 */

/*! Installs the crash handler and what shows its reports; call once the application object
 *  exists. False when it cannot be installed; the program then runs without crash reporting. */
bool installCrashHandler();

/*! Removes what installCrashHandler() installed; call before the application object goes. */
void uninstallCrashHandler();

/*! Shows the report the previous run saved, if there is one, and deletes it. */
void checkPreviousCrash();

/*! Shows a report in a modal crash dialog, with the text of a previous run's crash or of a crash
 *  now. */
void showCrashDialog(const QString &report, bool previousCrash);

/*! The crash report file's name, relative to the working directory. */
QString crashReportFileName();

/*! The minidump file's name, relative to the working directory. */
QString miniDumpFileName();

#endif // ZLX_CRASHREPORTING_H
