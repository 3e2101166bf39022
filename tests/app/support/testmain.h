#ifndef ZONALYX_TESTMAIN_H
#define ZONALYX_TESTMAIN_H

#include "testenvironment.h"

#include <QApplication>
#include <QTest>

namespace TestSupport {

// Runs the Qt Test class T inside a TestEnvironment made before the application object.
template <typename T> int run(int argc, char **argv, const QByteArray &locale)
{
  TestEnvironment environment(locale);
  QApplication application(argc, argv);
  application.setAttribute(Qt::AA_Use96Dpi, true);
  T test;
  return QTest::qExec(&test, argc, argv);
}

} // namespace TestSupport

// The main of a program test in the C locale, or in the locale given (e.g. "cs_CZ.UTF-8").
#define ZLX_TEST_MAIN_LOCALE(TestClass, locale)                                                                        \
  int main(int argc, char **argv)                                                                                      \
  {                                                                                                                    \
    QTEST_SET_MAIN_SOURCE_PATH                                                                                         \
    return TestSupport::run<TestClass>(argc, argv, locale);                                                            \
  }

#define ZLX_TEST_MAIN(TestClass) ZLX_TEST_MAIN_LOCALE(TestClass, "C")

#endif // ZONALYX_TESTMAIN_H
