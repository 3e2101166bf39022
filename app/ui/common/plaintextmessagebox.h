#ifndef ZONALYX_PLAINTEXTMESSAGEBOX_H
#define ZONALYX_PLAINTEXTMESSAGEBOX_H

#include <QMessageBox>
#include <QString>

// The message box every part of the program shows. Its text and informative text are plain
// text: they may hold a name the user typed or a file held, which Qt would otherwise render as
// markup.
class PlainTextMessageBox : public QMessageBox {
  Q_OBJECT

public:
  PlainTextMessageBox(Icon icon, const QString &title, const QString &text, StandardButtons buttons,
                      QWidget *parent = nullptr, const QString &informativeText = QString());
};

#endif // ZONALYX_PLAINTEXTMESSAGEBOX_H
