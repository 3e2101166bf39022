#ifndef ZLX_SIGNALDEFAULTS_H
#define ZLX_SIGNALDEFAULTS_H

/*! Puts the signal back to its default action (async-signal-safe). */
void resetSignalToDefault(int signalNumber);

/*! Ends the process by SIGABRT's default action. A SIGABRT handler the process inherited or
 *  installed is bypassed: it might wait for the crash handler, which this thread holds. */
[[noreturn]] void abortProcess();

#endif // ZLX_SIGNALDEFAULTS_H
