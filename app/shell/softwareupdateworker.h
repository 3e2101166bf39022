#ifndef SOFTWAREUPDATEWORKER_H
#define SOFTWAREUPDATEWORKER_H

#include <QList>
#include <QObject>
#include <QUrl>

#include "softwareupdateresult.h"

/*!
 * One update check, run on a thread of its own: asks the update library at each manifest location
 * in turn, going on to the next only while the service cannot be reached.
 */
class SoftwareUpdateWorker : public QObject {
  Q_OBJECT

public:
  /*! \p automatic is handed back with the result; \p manifestUrls are tried in their order. */
  SoftwareUpdateWorker(bool automatic, const QList<QUrl> &manifestUrls);

public slots:
  void process();

signals:
  void checkComplete(bool automatic, const SoftwareUpdateResult &result);
  void finished();

private:
  const bool m_automatic;
  const QList<QUrl> m_manifestUrls;
};

#endif // SOFTWAREUPDATEWORKER_H
