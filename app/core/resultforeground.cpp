/*
 * Picks a cell's text brush, reading the default palette at each unmarked call.
 */
#include "resultforeground.h"

#include <QBrush>
#include <QPalette>

QVariant resultForeground(bool marked) { return marked ? QBrush(Qt::red) : QBrush(QPalette().color(QPalette::Text)); }
