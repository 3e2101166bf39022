#ifndef ZONALYX_MODALSCRIPT_H
#define ZONALYX_MODALSCRIPT_H

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QVector>

#include <functional>

// Plays the user's part in a chain of modal dialogs that the code under test opens one after the
// other (and again: a dialog shown a second time counts as a new one). Each step handles the next
// modal widget that appears; message boxes among them are recorded. A modal widget with no step
// left is rejected, so that a test fails instead of hanging.
class ModalScript : public QObject {
public:
  using Step = std::function<void(QWidget *)>;
  struct Box {
    QString title;
    QString text;
  };

  ModalScript()
  {
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &ModalScript::poll);
    m_timer.start();
  }

  void then(Step step) { m_steps.append(std::move(step)); }
  // The next modal widget is a message box: record it and press Ok.
  void thenBox()
  {
    then([this](QWidget *widget) {
      auto *box = qobject_cast<QMessageBox *>(widget);
      if (box == nullptr) {
        m_unexpected.append(widget->windowTitle());
        widget->close();
        return;
      }
      m_boxes.append({box->windowTitle(), box->text()});
      box->button(QMessageBox::Ok)->click();
    });
  }

  const QVector<Box> &boxes() const { return m_boxes; }
  int stepsLeft() const { return m_steps.size(); }
  // Titles of the widgets that were not what a step expected, or came after the last step.
  const QStringList &unexpected() const { return m_unexpected; }

protected:
  // A handled widget that hides is new when it shows again, even if no poll saw it hidden.
  bool eventFilter(QObject *watched, QEvent *event) override
  {
    if (event->type() == QEvent::Hide && watched == m_handled) {
      watched->removeEventFilter(this);
      m_handled = nullptr;
    }
    return false;
  }

private:
  void poll()
  {
    QWidget *const widget = QApplication::activeModalWidget();
    if (widget == nullptr || !widget->isVisible())
      return;
    if (widget == m_handled)
      return;
    m_handled = widget;
    widget->installEventFilter(this);
    if (m_steps.isEmpty()) {
      m_unexpected.append(widget->windowTitle());
      if (auto *dialog = qobject_cast<QDialog *>(widget))
        dialog->reject();
      return;
    }
    m_steps.takeFirst()(widget);
  }

  QTimer m_timer;
  QVector<Step> m_steps;
  QPointer<QWidget> m_handled;
  QVector<Box> m_boxes;
  QStringList m_unexpected;
};

#endif // ZONALYX_MODALSCRIPT_H
