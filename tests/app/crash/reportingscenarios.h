#ifndef ZLX_TESTS_REPORTINGSCENARIOS_H
#define ZLX_TESTS_REPORTINGSCENARIOS_H

#include <QByteArray>
#include <QVector>

/*! The child side of the crash reporting tests: each scenario starts the application object and
 *  the crash reporting as the program does, then crashes or looks for a previous crash. Every
 *  crash dialog that opens is printed to standard output and closed with OK. */
int runReportingScenario(int argc, char **argv, const char *name);

/*! One crash dialog as a scenario printed it. */
struct PrintedDialog {
  QByteArray title;
  QByteArray message;
  QByteArray backtrace;
};

QVector<PrintedDialog> printedDialogs(const QByteArray &output);

/*! What the "previous" scenario writes once checkPreviousCrash() has returned. */
extern const char CHECKED_LINE[];

#endif // ZLX_TESTS_REPORTINGSCENARIOS_H
