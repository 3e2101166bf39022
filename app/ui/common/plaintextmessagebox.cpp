/*
 * Builds a message box whose main and informative texts are both shown without markup.
 */
#include "plaintextmessagebox.h"

#include <QLabel>

PlainTextMessageBox::PlainTextMessageBox(const Icon icon, const QString &title, const QString &text,
                                         const StandardButtons buttons, QWidget *const parent,
                                         const QString &informativeText)
    : QMessageBox(icon, title, text, buttons, parent)
{
  setTextFormat(Qt::PlainText);
  if (informativeText.isEmpty())
    return;
  // Qt makes the informative label only when this text is set, so the search for it has to come
  // afterwards.
  setInformativeText(informativeText);
  // The box has no format setting of its own for this text.
  if (auto *label = findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel")))
    label->setTextFormat(Qt::PlainText);
}
