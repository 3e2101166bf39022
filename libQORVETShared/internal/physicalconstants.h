#ifndef QORVET_INTERNAL_PHYSICALCONSTANTS_H
#define QORVET_INTERNAL_PHYSICALCONSTANTS_H

// The physical constants of every calculation of the system, in SI units: the CODATA 2014
// values as the calculations take them (the elementary charge rounded to nine digits), for water
// at 25 degrees Celsius. Each is one literal, kept both as a double and as its decimal text, so
// that a real type of higher precision takes the decimal value exactly to its own precision
// instead of the double's binary one.

#include <type_traits>

namespace QORVET {

/*! A physical constant: its double and the decimal text of the same literal. */
struct PhysicalConstant {
  double value;
  const char *decimal;

  /*! The constant in real type \p R: the double itself, or \p R made from the decimal text. */
  template <typename R>
  R in() const
  {
    if constexpr (std::is_same_v<R, double>)
      return value;
    else
      return R(decimal);
  }
};

#define QORVET_PHYSICAL_CONSTANT(literal)                                                          \
  PhysicalConstant { literal, #literal }

namespace PhysicalConstants {

/*! Boltzmann constant kB, J/K. */
constexpr PhysicalConstant BOLTZMANN = QORVET_PHYSICAL_CONSTANT(1.38064852e-23);

/*! Elementary charge e, C. */
constexpr PhysicalConstant ELEMENTARY_CHARGE = QORVET_PHYSICAL_CONSTANT(1.60217662e-19);

/*! Avogadro constant N_A, 1/mol. */
constexpr PhysicalConstant AVOGADRO = QORVET_PHYSICAL_CONSTANT(6.022140857e23);

/*!
 * Faraday constant F, C/mol, as the conductivity and the model have always taken it. It is not
 * e N_A of the values above, which is 96485.33283 C/mol (96485.33289 with the unrounded
 * CODATA 2014 e): F is 6.6e-8 larger relative, far below what any mobility is known to.
 */
constexpr PhysicalConstant FARADAY = QORVET_PHYSICAL_CONSTANT(96485.3392);

/*! Temperature T of every calculation, K (25 degrees Celsius). */
constexpr PhysicalConstant TEMPERATURE = QORVET_PHYSICAL_CONSTANT(298.15);

/*! Permittivity of water at 298.15 K, F/m (78.3043 times that of vacuum). */
constexpr PhysicalConstant WATER_PERMITTIVITY = QORVET_PHYSICAL_CONSTANT(6.933209790787131e-10);

/*! ln 10, the factor between decimal and natural logarithms, to the last digit of a double. */
constexpr PhysicalConstant LN10 = QORVET_PHYSICAL_CONSTANT(2.302585092994046);

} // namespace PhysicalConstants

#undef QORVET_PHYSICAL_CONSTANT

} // namespace QORVET

#endif // QORVET_INTERNAL_PHYSICALCONSTANTS_H
