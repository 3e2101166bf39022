#ifndef ZLX_CORE_DBCONSTITUENT_H
#define ZLX_CORE_DBCONSTITUENT_H

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>

namespace database {

/*!
 * A constituent as stored in the database: its charge range, the ionic mobility of each charge
 * (1e-9 m^2/(V.s)) and the pKa values keyed by the charge of their step (every charge but the
 * base charge, the one nearest to zero).
 */
class Constituent {
public:
  class ConstituentOperationException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
  };

  class InvalidChargeRangeException : public ConstituentOperationException {
  public:
    InvalidChargeRangeException();
  };

  class ChargeOutOfBoundsException : public ConstituentOperationException {
  public:
    ChargeOutOfBoundsException();
  };

  class PropertyAlreadySetException : public ConstituentOperationException {
  public:
    PropertyAlreadySetException();
  };

  using ValueMap = std::map<int32_t, double>;

  /*! A constituent that is not stored: id -1, charges 0..0, no name and no values. */
  Constituent();
  /*! Throws InvalidChargeRangeException when chargeHigh < chargeLow. */
  Constituent(int64_t id, std::string name, int32_t chargeLow, int32_t chargeHigh);

  /*! Both throw ChargeOutOfBoundsException for a charge outside the range and
   *  PropertyAlreadySetException for a charge that already has its value. */
  void addMobility(int32_t charge, double value);
  void addpKa(int32_t charge, double value);

  int64_t id() const { return m_id; }
  int32_t chargeLow() const { return m_chargeLow; }
  int32_t chargeHigh() const { return m_chargeHigh; }
  std::string name() const { return m_name; }
  const ValueMap &mobilities() const { return m_mobilities; }
  const ValueMap &pKas() const { return m_pKas; }

private:
  void addValue(ValueMap &values, int32_t charge, double value) const;

  int64_t m_id;
  int32_t m_chargeLow;
  int32_t m_chargeHigh;
  std::string m_name;
  ValueMap m_mobilities;
  ValueMap m_pKas;
};

} // namespace database

#endif // ZLX_CORE_DBCONSTITUENT_H
