#include "gdmconstituent.h"

#include <utility>

#include "gdmvalidation.h"

namespace gdm {

using validation::refuseIf;

Constituent::Constituent(const ConstituentType type, std::string name, PhysicalProperties physicalProperties)
    : m_type(type), m_name(std::move(name)), m_physicalProperties(std::move(physicalProperties))
{
  refuseIf(m_name.empty(), "Name of constituent must not be empty");
  // The libraries take names as C strings and would see only the text before the NUL.
  refuseIf(m_name.find('\0') != std::string::npos, "Name of constituent must not contain NUL characters");
}

} // namespace gdm
