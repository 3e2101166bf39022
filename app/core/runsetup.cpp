#include "runsetup.h"

#include <cmath>
#include <limits>
#include <string>

#include "calculatorinterfaceexception.h"

namespace {

/*! A finite value greater than 0; NaN and infinities are refused. */
bool isPositive(const double value) noexcept { return std::isfinite(value) && value > 0.0; }

void refuse(const char *quantity)
{
  throw CalculatorInterfaceException(std::string("Invalid value of \"") + quantity + "\"", 0);
}

} // namespace

RunSetup RunSetup::validated(const RunSetupValues &values)
{
  if (!isPositive(values.totalLength))
    refuse("total length");
  if (!isPositive(values.detectorPosition) || values.detectorPosition > values.totalLength)
    refuse("detector position");
  if (!isPositive(values.drivingVoltage))
    refuse("driving voltage");
  return converted(values);
}

RunSetup RunSetup::converted(const RunSetupValues &values)
{
  const double L = values.totalLength / 100.0;
  const double l = values.detectorPosition / 100.0;
  const double U = values.positiveVoltage ? values.drivingVoltage : -values.drivingVoltage;
  // A marker time t (s) means the flow carries a neutral marker over l in t: uEOF = l / (E t), in 1e-9 units.
  const double uEOF = values.eofIsMarkerTime ? l / ((U / L) * values.eofValue) * 1.0e9 : values.eofValue;
  // A marker time of a few 1e-320 s overflows to an infinite flow.
  if (!std::isfinite(uEOF))
    refuse("EOF");
  return RunSetup(L, l, U, uEOF);
}

double RunSetup::migrationTime(const double mobility) const noexcept
{
  // t = l / v, v = (u + uEOF) E, in min
  return m_effectiveLength / ((mobility + m_eofMobility) * fieldStrength() * 1.0e-9) / 60.0;
}

double RunSetup::eofMarkerTime() const noexcept
{
  if (m_eofMobility == 0.0)
    return m_voltage >= 0.0 ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
  // t = l / (uEOF E), in min
  return m_effectiveLength / (m_eofMobility * 1.0e-9 * fieldStrength()) / 60.0;
}
