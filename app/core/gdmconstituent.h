#ifndef ZLX_GDMCONSTITUENT_H
#define ZLX_GDMCONSTITUENT_H

#include <string>

#include "gdmconstituenttype.h"
#include "gdmphysicalproperties.h"

namespace gdm {

/*! One constituent of a composition, identified by its name. */
class Constituent {
public:
  /*! Raises InvalidArgument for an empty name or a name with a NUL character. */
  Constituent(const ConstituentType type, std::string name, PhysicalProperties physicalProperties);

  ConstituentType type() const noexcept { return m_type; }
  const std::string &name() const noexcept { return m_name; }
  const PhysicalProperties &physicalProperties() const noexcept { return m_physicalProperties; }

private:
  ConstituentType m_type;
  std::string m_name;
  PhysicalProperties m_physicalProperties;
};

} // namespace gdm

#endif // ZLX_GDMCONSTITUENT_H
