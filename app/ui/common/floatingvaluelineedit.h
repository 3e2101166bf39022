#ifndef ZONALYX_FLOATINGVALUELINEEDIT_H
#define ZONALYX_FLOATINGVALUELINEEDIT_H

#include "inumberformatchangeable.h"

#include <QLineEdit>

// A line edit for one real value. It turns red while its text is not a number or one of its
// additional validators refuses the number, and reports the value when editing has finished
// (Enter or focus loss) - a refused value too: its consumer refuses it with its own message.
class FloatingValueLineEdit : public QLineEdit, public INumberFormatChangeable {
  Q_OBJECT
  Q_INTERFACES(INumberFormatChangeable)

public:
  explicit FloatingValueLineEdit(QWidget *parent = nullptr);

  void onNumberFormatChanged(const QLocale &previousLocale) override;

public slots:
  // Colours the field again, for when something a validator depends on has changed.
  void revalidate();

signals:
  void valueChanged(double value);

private slots:
  void ensureSanity(const QString &text);
  void onEditingFinished();

private:
  // Shows the value with as many decimals as the current text has, without signals.
  void redisplay(double value);
};

#endif // ZONALYX_FLOATINGVALUELINEEDIT_H
