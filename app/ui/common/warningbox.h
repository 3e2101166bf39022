#ifndef ZONALYX_WARNINGBOX_H
#define ZONALYX_WARNINGBOX_H

class QString;
class QWidget;

// A modal warning box with an OK button. The text is shown as plain text: it may hold a name the
// user typed or a file held, which Qt would otherwise render as markup.
void showWarningBox(QWidget *parent, const QString &title, const QString &text);

// The same for a failure: a modal critical box with an OK button and a plain text.
void showCriticalBox(QWidget *parent, const QString &title, const QString &text);

#endif // ZONALYX_WARNINGBOX_H
