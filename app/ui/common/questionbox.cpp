/*
 * Asks a yes-or-no question in a modal box and blocks until it is answered.
 */
#include "questionbox.h"

#include "plaintextmessagebox.h"

bool answeredYes(const QMessageBox::Icon icon, const QString &title, const QString &text,
                 const QString &informativeText, const QMessageBox::StandardButton defaultButton, QWidget *const parent)
{
  PlainTextMessageBox box(icon, title, text, QMessageBox::Yes | QMessageBox::No, parent, informativeText);
  if (defaultButton != QMessageBox::NoButton)
    box.setDefaultButton(defaultButton);
  // Escape counts as No, which Qt takes as the box's escape button.
  return box.exec() == QMessageBox::Yes;
}
