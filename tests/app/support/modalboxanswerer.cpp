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
  if (m_answers.isEmpty())
    m_openBeforehand = QApplication::activeModalWidget();
  m_answers.append(button);
  m_timer.start();
}

void ModalBoxAnswerer::answerActiveModalWidget()
{
  QWidget *const widget = QApplication::activeModalWidget();
  if (widget == nullptr || widget == m_openBeforehand || !widget->isVisible())
    return;

  const QDialogButtonBox::StandardButton answer = m_answers.takeFirst();
  if (m_answers.isEmpty())
    m_timer.stop();

  Box box = describe(widget);
  QAbstractButton *const button = findButton(widget, answer);
  box.pressed = button != nullptr;
  m_boxes.append(box);
  if (button != nullptr)
    button->click();
  else
    dismiss(widget);
}
