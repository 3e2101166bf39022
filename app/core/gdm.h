#ifndef ZLX_GDM_H
#define ZLX_GDM_H

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "gdmcomplexation.h"
#include "gdmconstituent.h"

namespace gdm {

/*!
 * One composition: constituents ordered by name, complexations between nuclei and ligands and
 * a fixed number of concentrations (mmol/L) per constituent. A plain value; every refused
 * change raises one of the data model's exceptions and leaves the composition as it was.
 *
 * Constituents are passed to the operations as iterators obtained from find.
 */
class GDM {
  /*! Byte-wise order of names (unsigned bytes, a prefix first); lookups take any text. */
  struct NameOrder {
    using is_transparent = void;

    bool operator()(const Constituent &first, const Constituent &second) const noexcept
    {
      return first.name() < second.name();
    }
    bool operator()(const Constituent &first, const std::string_view second) const noexcept
    {
      return std::string_view(first.name()) < second;
    }
    bool operator()(const std::string_view first, const Constituent &second) const noexcept
    {
      return first < std::string_view(second.name());
    }
  };

  using Constituents = std::set<Constituent, NameOrder>;

public:
  using const_iterator = Constituents::const_iterator;
  using iterator = const_iterator;

  /*! An empty composition with \p concentrationSlots concentrations per constituent. */
  explicit GDM(const size_t concentrationSlots);

  GDM(const GDM &other) = default;
  GDM(GDM &&other) noexcept = default;
  /*! Replaces all of the composition or, when memory runs out, nothing. */
  GDM &operator=(const GDM &other);
  GDM &operator=(GDM &&other) noexcept = default;

  const_iterator begin() const noexcept { return m_constituents.begin(); }
  const_iterator end() const noexcept { return m_constituents.end(); }
  size_t size() const noexcept { return m_constituents.size(); }

  /*! The constituent named \p name, or end(). */
  const_iterator find(const std::string_view name) const;

  /*!
   * Adds a copy of \p constituent without a concentration entry. Nothing changes, and the
   * flag is false, when a constituent of that name exists.
   */
  std::pair<const_iterator, bool> insert(const Constituent &constituent);

  /*!
   * Replaces the constituent at \p it, possibly under another name, type or charge interval:
   * a rename moves its concentrations and complexations, a narrowed interval drops the complex
   * forms that no longer fit (and complexations left empty), a type change drops all of its
   * complexations. False, with nothing changed, when the new name belongs to another
   * constituent. \p it is no longer valid afterwards.
   */
  bool update(const const_iterator it, const Constituent &constituent);

  /*! Removes the constituent with its concentrations and complexations. */
  void erase(const const_iterator it) noexcept;

  /*! Removes everything; the number of concentration slots stays. */
  void clear() noexcept;

  /*! The constituent's concentrations, zeros when none are stored. */
  std::vector<double> concentrations(const const_iterator it) const;

  /*!
   * Stores \p values, cut or padded with zeros to the number of slots. Raises InvalidArgument
   * for a negative or non-finite value and stores nothing then.
   */
  void setConcentrations(const const_iterator it, std::vector<double> values);

  /*! Whether a complexation, possibly empty, is stored for the nucleus-ligand pair (either order). */
  bool haveComplexation(const const_iterator first, const const_iterator second) const;

  /*! The stored complexation of the pair (either order); raises OutOfRange when there is none. */
  const Complexation &complexation(const const_iterator first, const const_iterator second) const;

  /*!
   * Stores \p complexation for the nucleus-ligand pair (either order), replacing a stored one.
   * Complex forms whose charges lie outside the constituents' intervals are dropped; what is
   * left is stored even when nothing is.
   */
  void setComplexation(const const_iterator first, const const_iterator second, const Complexation &complexation);

  /*! Removes the complexation of the pair (either order), if one is stored. */
  void eraseComplexation(const const_iterator first, const const_iterator second);

private:
  /*! (nucleus name, ligand name) */
  using ComplexationKey = std::pair<std::string, std::string>;

  struct ComplexationKeyHash {
    size_t operator()(const ComplexationKey &key) const noexcept;
  };

  using Complexations = std::unordered_map<ComplexationKey, Complexation, ComplexationKeyHash>;

  Complexations complexationsAfterUpdate(const Constituent &old, const Constituent &updated) const;

  Constituents m_constituents;
  Complexations m_complexations;
  size_t m_concentrationSlots;
  std::unordered_map<std::string, std::vector<double>> m_concentrations;
};

} // namespace gdm

#endif // ZLX_GDM_H
