#ifndef ZONALYX_DOUBLETOSTRINGCONVERTOR_H
#define ZONALYX_DOUBLETOSTRINGCONVERTOR_H

#include <QLocale>
#include <QObject>
#include <QVector>

class INumberFormatChangeable;

// The one number format of the program: the system locale of the moment of start-up, five
// significant digits, format 'g'. Every number the user reads or types goes through it.
// initialize() makes the instance before any window exists; it lives until the process ends.
class DoubleToStringConvertor : public QObject {
  Q_OBJECT

public:
  static void initialize();

  // The locale every typed number is parsed with.
  static QLocale locale();

  // The value with five significant digits; no trailing decimal point.
  static QString convert(double value);
  // The value with the given number of decimals, trailing zeros of the fraction and a bare
  // decimal point dropped ("1.250" -> "1.25", "1.000" -> "1").
  static QString convert(double value, int decimals);

  // The number of decimals the user typed: up to the last digit other than 0 behind the decimal point.
  static int decimalDigits(QString text);
  // The number of decimals that shows the value, up to the significant digits (more for small values, at most 17).
  static int guessPrecision(double value);

  // Widgets that show numbers; the list is never walked while the format stays as it is.
  static void registerChangeable(INumberFormatChangeable *changeable);

private:
  DoubleToStringConvertor(const QLocale &locale, int digits, char format);
  static DoubleToStringConvertor &instance();

  static DoubleToStringConvertor *s_instance;

  const QLocale m_locale;
  const int m_digits;
  const char m_format;
  QVector<INumberFormatChangeable *> m_changeables;
};

#endif // ZONALYX_DOUBLETOSTRINGCONVERTOR_H
