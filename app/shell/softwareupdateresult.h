#ifndef SOFTWAREUPDATERESULT_H
#define SOFTWAREUPDATERESULT_H

#include <QMetaType>
#include <QString>

/*!
 * The outcome of one update check. A value type: it travels from the check's thread to the GUI
 * thread in a queued signal, registered under the name "SoftwareUpdateResult".
 */
class SoftwareUpdateResult {
public:
  enum Kind : int {
    CHECKED = 0,       /*!< the check was performed; updateAvailable tells what it found */
    FAILED = 1,        /*!< the check failed; errorText says why */
    NETWORK_ERROR = 2, /*!< the update service could not be reached */
    NO_DATA = 3        /*!< the service holds nothing about this software */
  };

  /*! Checked and up to date. */
  SoftwareUpdateResult();
  /*! A failed check (any kind but CHECKED). */
  SoftwareUpdateResult(Kind kind, const QString &errorText);
  /*! An update is available; \p severity 0 recommended, 1 highly recommended, 2 critical. */
  SoftwareUpdateResult(int versionMajor, int versionMinor, const QString &revision, int severity,
                       const QString &downloadLink);

  Kind kind;
  bool updateAvailable;
  QString errorText;
  int versionMajor;
  int versionMinor;
  QString revision;
  int severity;
  QString downloadLink;
};

Q_DECLARE_METATYPE(SoftwareUpdateResult)

#endif // SOFTWAREUPDATERESULT_H
