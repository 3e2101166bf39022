#ifndef ZONALYX_FINITENUMBER_H
#define ZONALYX_FINITENUMBER_H

#include <QVariant>

#include <cmath>
#include <optional>

/*!
 * The number that an editor handed to a model, or none for a value that is no number and for NaN
 * and the infinities: Qt's parser takes "nan" and "inf", which no concentration or ratio can be
 * and which the composition would refuse by throwing.
 */
inline std::optional<double> finiteNumber(const QVariant &value)
{
  bool ok = false;
  const double number = value.toDouble(&ok);
  if (!ok || !std::isfinite(number))
    return std::nullopt;
  return number;
}

#endif // ZONALYX_FINITENUMBER_H
