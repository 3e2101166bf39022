/*
 * Climbs through the parents because a dialog not yet shown may have no native window while its
 * parent has one.
 */
#include "screenofwidget.h"

#include <QWidget>
#include <QWindow>

QScreen *screenOfWidget(const QWidget *widget)
{
  for (const QWidget *current = widget; current != nullptr; current = current->parentWidget()) {
    const QWindow *const handle = current->window()->windowHandle();
    if (handle != nullptr && handle->screen() != nullptr)
      return handle->screen();
  }
  return nullptr;
}
