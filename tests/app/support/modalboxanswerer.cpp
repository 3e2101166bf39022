/*
 * Closes modal boxes from inside the nested event loop that they block in. Queued answers are
 * closures used in order: a timer polls for the active modal widget, records its title and texts,
 * takes the first closure and posts a call that runs it on that widget. The closure's result
 * becomes the record's pressed flag. The timer stops when the last answer is taken, and queueing
 * another starts it again.
 */
#include "modalboxanswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPushButton>

namespace {

constexpr int POLL_INTERVAL_MS = 10;

QAbstractButton *findButton(QWidget *widget, QDialogButtonBox::StandardButton button)
{
  if (auto *box = qobject_cast<QMessageBox *>(widget))
    return box->button(static_cast<QMessageBox::StandardButton>(button));
  for (QDialogButtonBox *buttons : widget->findChildren<QDialogButtonBox *>()) {
    if (QAbstractButton *found = buttons->button(button))
      return found;
  }
  return nullptr;
}

ModalBoxAnswerer::Box describe(QWidget *widget)
{
  ModalBoxAnswerer::Box box{widget->windowTitle(), QString(), QString(), QMessageBox::NoIcon, false};
  if (auto *messageBox = qobject_cast<QMessageBox *>(widget)) {
    box.text = messageBox->text();
    box.informativeText = messageBox->informativeText();
    box.icon = messageBox->icon();
  }
  return box;
}

void dismiss(QWidget *widget)
{
  if (auto *dialog = qobject_cast<QDialog *>(widget))
    dialog->reject();
  else
    widget->close();
}

} // namespace

ModalBoxAnswerer::ModalBoxAnswerer(QObject *parent) : QObject(parent)
{
  m_timer.setInterval(POLL_INTERVAL_MS);
  connect(&m_timer, &QTimer::timeout, this, &ModalBoxAnswerer::answerActiveModalWidget);
}

void ModalBoxAnswerer::answerNext(QDialogButtonBox::StandardButton button)
{
  queue([button](QWidget *widget) {
    QAbstractButton *const found = findButton(widget, button);
    if (found == nullptr) {
      dismiss(widget);
      return false;
    }
    found->click();
    return true;
  });
}

void ModalBoxAnswerer::actOnNext(std::function<void(QWidget *)> action)
{
  queue([action = std::move(action)](QWidget *widget) {
    action(widget);
    return true;
  });
}

void ModalBoxAnswerer::passOver(const QMetaObject &type) { m_passedOver.append(&type); }

void ModalBoxAnswerer::queue(std::function<bool(QWidget *)> answer)
{
  // Noted when the queue is empty, so a second answer queued before the box appears keeps the same
  // exclusion.
  if (m_answers.isEmpty())
    m_openBeforehand = QApplication::activeModalWidget();
  m_answers.append(std::move(answer));
  m_timer.start();
}

void ModalBoxAnswerer::answerActiveModalWidget()
{
  QWidget *const widget = QApplication::activeModalWidget();
  if (widget == nullptr || widget == m_openBeforehand || m_answering.contains(widget) || !widget->isVisible())
    return;
  // A match leaves the answer queued and the timer running, for the box that comes after.
  for (const QMetaObject *type : qAsConst(m_passedOver)) {
    if (widget->inherits(type->className()))
      return;
  }

  const std::function<bool(QWidget *)> answer = m_answers.takeFirst();
  if (m_answers.isEmpty())
    m_timer.stop();

  // Described before the answer runs, since that may close the box. The record is reached by index
  // because boxes that the answer opens append to the vector and can move its elements.
  m_boxes.append(describe(widget));
  const int recorded = m_boxes.size() - 1;
  m_answering.append(widget);
  // Answered from a posted call: a timer does not fire again while its own slot runs, so a box
  // that the answer opens would otherwise wait for ever.
  QMetaObject::invokeMethod(
      this,
      [this, answer, recorded, box = QPointer<QWidget>(widget)]() {
        // Null when the box was destroyed before the posted call ran; its record then keeps
        // pressed false.
        if (box != nullptr)
          m_boxes[recorded].pressed = answer(box);
        m_answering.removeOne(box);
      },
      Qt::QueuedConnection);
}
