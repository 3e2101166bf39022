#ifndef ZONALYX_RESULTFOREGROUND_H
#define ZONALYX_RESULTFOREGROUND_H

#include <QVariant>

// Text colour of a result cell (Qt::ForegroundRole): red marks a result that is not to be
// trusted, everything else has the palette's text colour.
QVariant resultForeground(bool marked);

#endif // ZONALYX_RESULTFOREGROUND_H
