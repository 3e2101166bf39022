/*
 * Shows a message with a single OK button and returns once it is closed. The warning and critical
 * boxes differ only in the icon they pass to showMessageBox().
 */
#include "warningbox.h"

#include "plaintextmessagebox.h"

void showMessageBox(const QMessageBox::Icon icon, QWidget *const parent, const QString &title, const QString &text)
{
  PlainTextMessageBox box(icon, title, text, QMessageBox::Ok, parent);
  box.setDefaultButton(QMessageBox::Ok);
  box.exec();
}

void showWarningBox(QWidget *parent, const QString &title, const QString &text)
{
  showMessageBox(QMessageBox::Warning, parent, title, text);
}

void showCriticalBox(QWidget *parent, const QString &title, const QString &text)
{
  showMessageBox(QMessageBox::Critical, parent, title, text);
}
