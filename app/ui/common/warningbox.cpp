#include "warningbox.h"

#include <QMessageBox>

namespace {

void showMessageBox(QMessageBox::Icon icon, QWidget *parent, const QString &title, const QString &text)
{
  QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

} // namespace

void showWarningBox(QWidget *parent, const QString &title, const QString &text)
{
  showMessageBox(QMessageBox::Warning, parent, title, text);
}

void showCriticalBox(QWidget *parent, const QString &title, const QString &text)
{
  showMessageBox(QMessageBox::Critical, parent, title, text);
}
