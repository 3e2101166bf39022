#ifndef SOFTWAREUPDATER_H
#define SOFTWAREUPDATER_H

#include <memory>

#include <QMutex>
#include <QObject>

#include "softwareupdateresult.h"

class AutoUpdateCheckDialog;

/*!
 * Runs update checks, one at a time for the whole program, each on a thread of its own. A manual
 * check reports through checkComplete; an automatic one shows its dialog only when an update was
 * found.
 */
class SoftwareUpdater : public QObject {
  Q_OBJECT

public:
  explicit SoftwareUpdater(std::unique_ptr<AutoUpdateCheckDialog> autoDialog, QObject *parent = nullptr);
  ~SoftwareUpdater() override;

  /*! Starts a check unless one is running, in which case the request is dropped. */
  void checkForUpdate(bool automatic);

public slots:
  void onCheckForUpdate();

signals:
  /*! The outcome of a manual check. */
  void checkComplete(const SoftwareUpdateResult &result);

private slots:
  void onUpdateCheckComplete(bool automatic, const SoftwareUpdateResult &result);

private:
  std::unique_ptr<AutoUpdateCheckDialog> m_autoDialog;
  QMutex m_lock;
  bool m_checkInProgress;
};

#endif // SOFTWAREUPDATER_H
