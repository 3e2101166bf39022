/*
 * Remembers the focused widget through a QPointer, so one destroyed in the meantime is skipped.
 */
#include "refocuserworker.h"

#include <QApplication>

RefocuserWorker::RefocuserWorker() : QObject(nullptr), m_focused(QApplication::focusWidget()) {}

void RefocuserWorker::refocus()
{
  if (!m_focused.isNull())
    m_focused->setFocus();
  deleteLater();
}
