/*
 * Formats numbers and counts their decimals with one shared locale, digit count and format. The
 * static methods reach these through instance(), so initialize() has to run before them.
 */
#include "doubletostringconvertor.h"

#include <cmath>

namespace {

constexpr int SIGNIFICANT_DIGITS = 5;
constexpr char FORMAT = 'g';
// No double has more meaningful decimals than this.
constexpr int MAXIMUM_PRECISION = 17;
// Below this a value cut to some decimals counts as zero: the leading zeros of a small value.
constexpr double ZERO_CUT = 1.0e-13;

} // namespace

DoubleToStringConvertor *DoubleToStringConvertor::s_instance = nullptr;

DoubleToStringConvertor::DoubleToStringConvertor(const QLocale &locale, int digits, char format)
    : m_locale(locale), m_digits(digits), m_format(format)
{
}

void DoubleToStringConvertor::initialize()
{
  // A second call keeps the first instance and its locale.
  if (s_instance == nullptr)
    s_instance = new DoubleToStringConvertor(QLocale::system(), SIGNIFICANT_DIGITS, FORMAT);
}

DoubleToStringConvertor &DoubleToStringConvertor::instance()
{
  Q_ASSERT_X(s_instance != nullptr, "DoubleToStringConvertor", "initialize() has not been called");
  return *s_instance;
}

QLocale DoubleToStringConvertor::locale() { return instance().m_locale; }

QString DoubleToStringConvertor::convert(double value)
{
  const DoubleToStringConvertor &me = instance();
  QString text = me.m_locale.toString(value, me.m_format, me.m_digits);
  if (text.endsWith(me.m_locale.decimalPoint()))
    text.chop(1);
  return text;
}

QString DoubleToStringConvertor::convert(double value, int decimals)
{
  const QLocale &locale = instance().m_locale;
  const QChar decimalPoint = locale.decimalPoint();
  QString text = locale.toString(value, 'f', decimals);
  const int point = text.lastIndexOf(decimalPoint);
  // Without a fraction the text is returned whole, or the loop below could strip the zeros of
  // "100".
  if (point < 0)
    return text;
  int end = text.size();
  while (end > point + 1 && text.at(end - 1) == QLatin1Char('0'))
    --end;
  if (end == point + 1)
    --end;
  text.truncate(end);
  return text;
}

int DoubleToStringConvertor::decimalDigits(QString text)
{
  const QLocale &locale = instance().m_locale;
  text.remove(locale.groupSeparator());
  text.remove(QLatin1Char(' '));
  const int point = text.indexOf(locale.decimalPoint());
  if (point < 0)
    return 0;
  int last = text.size() - 1;
  // For "1.250" the loop stops at index 3 with the point at 1, giving 2; for "1.000" it stops at
  // the point itself, giving 0.
  while (last > point && text.at(last) == QLatin1Char('0'))
    --last;
  return last - point;
}

int DoubleToStringConvertor::guessPrecision(double value)
{
  if (value == 0.0)
    return 0;

  // Tries ever more decimals until the cut value is close enough. For 0.25, precision 0 cuts to 0
  // and raises the limit to 6, precision 1 leaves 0.05 over, and precision 2 leaves nothing, so
  // the answer is 2.
  int limit = instance().m_digits;
  for (int precision = 0; precision <= limit; ++precision) {
    const double scale = std::pow(10.0, precision);
    const double cut = std::floor(scale * value) / scale; // value cut to precision decimals, towards -inf
    if (std::abs(cut) < ZERO_CUT) {
      // Only leading zeros so far: they do not count against the significant digits.
      if (++limit > MAXIMUM_PRECISION)
        return MAXIMUM_PRECISION;
    } else if (std::abs(value - cut) <= std::pow(10.0, -(precision + 3))) {
      // What the cut leaves over is at most a thousandth of the last decimal shown.
      return precision;
    }
  }
  // No cut was close enough. 1/3 ends here with 6: the leading zero raised the limit from 5.
  return limit;
}

void DoubleToStringConvertor::registerChangeable(INumberFormatChangeable *changeable)
{
  instance().m_changeables.append(changeable);
}
