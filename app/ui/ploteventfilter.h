#ifndef ZONALYX_PLOTEVENTFILTER_H
#define ZONALYX_PLOTEVENTFILTER_H

#include <QObject>
#include <QPoint>

// Reports every mouse move over the watched widget (a plot canvas) and lets every event through.
class PlotEventFilter : public QObject {
  Q_OBJECT

public:
  using QObject::QObject;

signals:
  void mouseMoved(QPoint pos);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
};

#endif // ZONALYX_PLOTEVENTFILTER_H
