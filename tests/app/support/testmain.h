#ifndef ZONALYX_TESTMAIN_H
#define ZONALYX_TESTMAIN_H

// The harness of every program test (Qt Test, one test class per executable).
//
//   #include "testmain.h"
//   class MyWidgetTest : public QObject { Q_OBJECT private slots: void ...(); };
//   ...
//   ZLX_TEST_MAIN(MyWidgetTest)                        // C locale
//   ZLX_TEST_MAIN_LOCALE(MyWidgetTest, "cs_CZ.UTF-8")  // or a locale of its own
//   ZLX_TEST_MAIN_WITHOUT_GUI(MyCoreTest)              // or with a QCoreApplication
//   #include "mywidgettest.moc"
//
// and in the folder's CMakeLists.txt:
//
//   zlx_add_qtest(appMyWidgetTest SOURCES mywidgettest.cpp LIBRARIES <program targets> ZonalyxTestSupport)
//
// Before the QApplication exists, main sets LC_ALL and LANG, points XDG_CONFIG_HOME at a fresh
// folder holding QORVET/Zonalyx.ini with autoUpdateEnabled=0, makes an empty temporary folder the
// working directory and calls DoubleToStringConvertor::initialize (TestEnvironment); so settings,
// database and system files a test makes land in temporary folders. Modal boxes opened by the
// code under test are answered with ModalBoxAnswerer (modalboxanswerer.h). The sanitizer build
// ignores the leak of Qt's offscreen platform itself (sanitizeroptions.cpp).

#include "testenvironment.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTest>

namespace TestSupport {

// Runs the Qt Test class T inside a TestEnvironment made before the application object.
template <typename T, typename Application = QApplication> int run(int argc, char **argv, const QByteArray &locale)
{
  TestEnvironment environment(locale);
  Application application(argc, argv);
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

// The main of a program test that needs no GUI (no platform, clipboard or widgets), in the C locale.
#define ZLX_TEST_MAIN_WITHOUT_GUI(TestClass)                                                                           \
  int main(int argc, char **argv)                                                                                      \
  {                                                                                                                    \
    QTEST_SET_MAIN_SOURCE_PATH                                                                                         \
    return TestSupport::run<TestClass, QCoreApplication>(argc, argv, "C");                                             \
  }

#endif // ZONALYX_TESTMAIN_H
