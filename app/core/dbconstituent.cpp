/*
 * Holds one constituent's charge range with its mobilities and pKas, filled in one charge at a
 * time after construction. Both adders go through addValue, which keeps each map within the range
 * and at one value per charge.
 */
#include "dbconstituent.h"

#include <utility>

namespace database {

Constituent::InvalidChargeRangeException::InvalidChargeRangeException()
    : ConstituentOperationException("Charge range is invalid")
{
}

Constituent::ChargeOutOfBoundsException::ChargeOutOfBoundsException()
    : ConstituentOperationException("Charge out of bounds")
{
}

Constituent::PropertyAlreadySetException::PropertyAlreadySetException()
    : ConstituentOperationException("Property for this charge has already been set")
{
}

Constituent::Constituent() : m_id(-1), m_chargeLow(0), m_chargeHigh(0) {}

Constituent::Constituent(const int64_t id, std::string name, const int32_t chargeLow, const int32_t chargeHigh)
    : m_id(id), m_chargeLow(chargeLow), m_chargeHigh(chargeHigh), m_name(std::move(name))
{
  if (chargeHigh < chargeLow)
    throw InvalidChargeRangeException();
}

void Constituent::addMobility(const int32_t charge, const double value) { addValue(m_mobilities, charge, value); }

void Constituent::addpKa(const int32_t charge, const double value) { addValue(m_pKas, charge, value); }

void Constituent::addValue(ValueMap &values, const int32_t charge, const double value) const
{
  // The range is inclusive at both ends: with -1..2, charges -1 and 2 pass and 3 throws.
  if (charge < m_chargeLow || charge > m_chargeHigh)
    throw ChargeOutOfBoundsException();
  // emplace leaves an existing entry alone, so the first value survives a refused second one.
  if (!values.emplace(charge, value).second)
    throw PropertyAlreadySetException();
}

} // namespace database
