/*
 * Supplies containers that originate outside the library under test, so that tests can pass them
 * across the module boundary. Some use this module's own instantiation of the container templates,
 * others are classes defined only here. The factories return raw pointers, and the caller takes
 * over ownership.
 */
#include "foreignmodule.h"

#include <string>

#include <libQORVETShared/containers/skmapimpl.h>
#include <libQORVETShared/containers/vecimpl.h>

using namespace QORVET;

namespace {

class AlienRealVec : public VecImplPreallocated<double> {
public:
  AlienRealVec() : VecImplPreallocated<double>(nullptr, 0) {}
};

class AlienFixedString : public FixedString {
public:
  explicit AlienFixedString(const char *text) : m_text(text) {}
  const char *c_str() const noexcept override { return m_text.c_str(); }
  // Deleting itself requires that the object came from new, as in alienFixedString.
  void destroy() const noexcept override { delete this; }
  size_t length() const noexcept override { return m_text.size(); }
  bool operator==(const FixedString &other) const noexcept override { return m_text == other.c_str(); }
  bool operator!=(const FixedString &other) const noexcept override { return !(*this == other); }

private:
  std::string m_text;
};

} // namespace

RealVec *foreignGrowableRealVec(std::initializer_list<double> values)
{
  auto *vec = createQORVETVec<double>(values.size());
  for (const double v : values)
    vec->push_back(v);
  return vec;
}

RealVec *alienRealVec() { return new AlienRealVec(); }

FixedString *alienFixedString(const char *text) { return new AlienFixedString(text); }

SKMap<int> *foreignMap(std::initializer_list<const char *> keys)
{
  auto *map = createSKMap<int>();
  int value = 0;
  // The counter advances even when emplace skips a repeated key: "a", "a", "b" would give a = 0
  // and b = 2.
  for (const char *key : keys)
    map->STL().emplace(key, value++);
  return map;
}
