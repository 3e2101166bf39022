#include "questionbox.h"

#include <QLabel>

bool answeredYes(const QMessageBox::Icon icon, const QString &title, const QString &text,
                 const QString &informativeText, const QMessageBox::StandardButton defaultButton)
{
  QMessageBox box(icon, title, text, QMessageBox::Yes | QMessageBox::No);
  box.setTextFormat(Qt::PlainText);
  if (!informativeText.isEmpty()) {
    box.setInformativeText(informativeText);
    // The box has no format setting of its own for this text.
    if (auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel")))
      label->setTextFormat(Qt::PlainText);
  }
  if (defaultButton != QMessageBox::NoButton)
    box.setDefaultButton(defaultButton);
  return box.exec() == QMessageBox::Yes;
}
