#ifndef ZLX_CRASHEVENTCATCHER_H
#define ZLX_CRASHEVENTCATCHER_H

#include <QObject>

/*! Watches the application object for crash events and shows their report; the process then ends.
 *
 * Modal dialogs run nested event loops, so a crash is shown even while one is open.
 */
class CrashEventCatcher : public QObject {
  Q_OBJECT

public:
  explicit CrashEventCatcher(int crashEventType);

  bool eventFilter(QObject *watched, QEvent *event) override;

signals:
  /*! A crash is being reported. */
  void emergency();

private:
  const int m_crashEventType;
};

#endif // ZLX_CRASHEVENTCATCHER_H
