/*
 * Prepares a test process before its application object exists: temporary settings and working
 * folders, locale variables and number format. A folder or store that cannot be made ends the
 * process with a message, before a test could run in the user's own folders.
 */
#include "testenvironment.h"

#include "doubletostringconvertor.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const QString &what)
{
  std::fprintf(stderr, "Test environment: %s\n", qPrintable(what));
  std::exit(EXIT_FAILURE);
}

void writeSettingsStore(const QString &configDirectory)
{
  // The organisation folder and file name of the program's INI store.
  const QString folder = configDirectory + QStringLiteral("/QORVET");
  if (!QDir().mkpath(folder))
    fail(QStringLiteral("cannot create %1").arg(folder));
  QFile store(folder + QStringLiteral("/Zonalyx.ini"));
  if (!store.open(QIODevice::WriteOnly | QIODevice::Text) || store.write("[General]\nautoUpdateEnabled=0\n") < 0)
    fail(QStringLiteral("cannot write %1").arg(store.fileName()));
}

} // namespace

// The old directory is read in the initializer list, before setCurrent below replaces it.
TestEnvironment::TestEnvironment(const QByteArray &locale) : m_previousWorkingDirectory(QDir::currentPath())
{
  if (!m_configDirectory.isValid() || !m_workingDirectory.isValid())
    fail(QStringLiteral("cannot create temporary directories"));

  qputenv("LC_ALL", locale);
  qputenv("LANG", locale);
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_configDirectory.path()));
  writeSettingsStore(m_configDirectory.path());
  if (!QDir::setCurrent(m_workingDirectory.path()))
    fail(QStringLiteral("cannot enter %1").arg(m_workingDirectory.path()));
  // The program makes its number format from the system locale before any window exists.
  DoubleToStringConvertor::initialize();
}

// The body runs before the members are destroyed, so the process has left the temporary folder
// when QTemporaryDir removes it.
TestEnvironment::~TestEnvironment() { QDir::setCurrent(m_previousWorkingDirectory); }
