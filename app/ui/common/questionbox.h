#ifndef ZONALYX_QUESTIONBOX_H
#define ZONALYX_QUESTIONBOX_H

#include <QMessageBox>
#include <QString>

// A modal box that asks with the buttons Yes and No; whether Yes was pressed. Both texts are shown
// as plain text, as they may hold a name the user typed or a file held.
bool answeredYes(QMessageBox::Icon icon, const QString &title, const QString &text,
                 const QString &informativeText = QString(),
                 QMessageBox::StandardButton defaultButton = QMessageBox::NoButton, QWidget *parent = nullptr);

#endif // ZONALYX_QUESTIONBOX_H
