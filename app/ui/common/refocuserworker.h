#ifndef ZONALYX_REFOCUSERWORKER_H
#define ZONALYX_REFOCUSERWORKER_H

#include <QObject>
#include <QPointer>
#include <QWidget>

// Gives the keyboard focus back to the widget that had it when the worker was made, for after a
// modal operation. refocus() deletes the worker.
class RefocuserWorker : public QObject {
  Q_OBJECT

public:
  RefocuserWorker();

public slots:
  void refocus();

private:
  const QPointer<QWidget> m_focused;
};

#endif // ZONALYX_REFOCUSERWORKER_H
