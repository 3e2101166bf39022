#ifndef ZONALYX_WARNINGBOX_H
#define ZONALYX_WARNINGBOX_H

#include <QMessageBox>

class QString;
class QWidget;

// A modal box with the icon and an OK button. The text is shown as plain text: it may hold a name
// the user typed or a file held, which Qt would otherwise render as markup.
void showMessageBox(QMessageBox::Icon icon, QWidget *parent, const QString &title, const QString &text);

// The same with a warning icon.
void showWarningBox(QWidget *parent, const QString &title, const QString &text);

// The same for a failure: a critical icon.
void showCriticalBox(QWidget *parent, const QString &title, const QString &text);

#endif // ZONALYX_WARNINGBOX_H
