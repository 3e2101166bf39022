#include "warningbox.h"

#include <QMessageBox>

void showWarningBox(QWidget *parent, const QString &title, const QString &text)
{
  QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}
