/*
 * Sets or resets a field's palette; the red replaces only the Base colour, not the others.
 */
#include "entryacceptability.h"

#include <QPalette>
#include <QWidget>

void showEntryAcceptability(QWidget *entry, bool acceptable)
{
  if (acceptable) {
    entry->setPalette(QPalette());
    return;
  }
  QPalette palette = entry->palette();
  palette.setColor(QPalette::Base, Qt::red);
  entry->setPalette(palette);
}
