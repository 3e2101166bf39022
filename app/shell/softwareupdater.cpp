/*
 * Runs one update check at a time on a thread made for it and passes its outcome on. The
 * in-progress flag, guarded by the mutex, is set when a check starts and cleared when its result
 * arrives, before that result is emitted or shown.
 */
#include "softwareupdater.h"

#include <QMutexLocker>
#include <QThread>

#include "autoupdatecheckdialog.h"
#include "softwareupdateworker.h"
#include "updatemanifesturls.h"

SoftwareUpdater::SoftwareUpdater(std::unique_ptr<AutoUpdateCheckDialog> autoDialog, QObject *parent)
    : QObject(parent), m_autoDialog(std::move(autoDialog)), m_checkInProgress(false)
{
}

SoftwareUpdater::~SoftwareUpdater() = default;

void SoftwareUpdater::checkForUpdate(const bool automatic)
{
  QMutexLocker locker(&m_lock);
  if (m_checkInProgress)
    return;
  m_checkInProgress = true;

  auto *thread = new QThread();
  auto *worker = new SoftwareUpdateWorker(automatic, updateManifestUrls());
  worker->moveToThread(thread);

  // Connected before the start, so the worker's process slot runs as soon as the new thread does.
  connect(thread, &QThread::started, worker, &SoftwareUpdateWorker::process);
  connect(worker, &SoftwareUpdateWorker::checkComplete, this, &SoftwareUpdater::onUpdateCheckComplete);
  connect(worker, &SoftwareUpdateWorker::finished, thread, &QThread::quit);
  connect(worker, &SoftwareUpdateWorker::finished, worker, &SoftwareUpdateWorker::deleteLater);
  connect(thread, &QThread::finished, thread, &QThread::deleteLater);

  thread->start(QThread::InheritPriority);
}

void SoftwareUpdater::onCheckForUpdate() { checkForUpdate(false); }

void SoftwareUpdater::onUpdateCheckComplete(const bool automatic, const SoftwareUpdateResult &result)
{
  {
    // Released before exec, whose nested event loop may call checkForUpdate; the mutex is not
    // recursive and would deadlock.
    QMutexLocker locker(&m_lock);
    m_checkInProgress = false;
  }

  if (!automatic) {
    emit checkComplete(result);
    return;
  }
  // A failed automatic check is not worth interrupting the user for.
  if (result.updateAvailable) {
    m_autoDialog->setResult(result);
    m_autoDialog->exec();
  }
}
