#ifndef ZLX_TESTS_HANDLERSCENARIOS_H
#define ZLX_TESTS_HANDLERSCENARIOS_H

#include <QByteArray>
#include <QVector>

/*! The child side of the crash handler's tests: each scenario installs the handler with a
 *  finalizer that prints every report to standard output, then crashes in its own way. */
int runHandlerScenario(const char *name);

/*! The name of the minidump file that the scenarios' handler writes. */
extern const char SCENARIO_MINIDUMP[];

/*! One report as a scenario's finalizer printed it. */
struct PrintedReport {
  bool mainThread = false;
  QByteArray text;
};

QVector<PrintedReport> printedReports(const QByteArray &output);

#endif // ZLX_TESTS_HANDLERSCENARIOS_H
