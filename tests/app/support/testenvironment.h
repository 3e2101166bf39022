#ifndef ZONALYX_TESTENVIRONMENT_H
#define ZONALYX_TESTENVIRONMENT_H

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// What a program test runs in, set up before the application object exists so that nothing
// touches the user's files: the locale's environment variables, a fresh settings folder
// (XDG_CONFIG_HOME) whose store has the update check switched off, an empty temporary working
// directory, and the program's number format made from that locale. The destructor returns to
// the previous working directory and removes both folders.
class TestEnvironment {
public:
  explicit TestEnvironment(const QByteArray &locale);
  ~TestEnvironment();
  TestEnvironment(const TestEnvironment &) = delete;
  TestEnvironment &operator=(const TestEnvironment &) = delete;

private:
  QTemporaryDir m_configDirectory;
  QTemporaryDir m_workingDirectory;
  QString m_previousWorkingDirectory;
};

#endif // ZONALYX_TESTENVIRONMENT_H
