#ifndef QORVET_DRIMO_INTERNAL_CZESYSTEMEXCEPTIONS_H
#define QORVET_DRIMO_INTERNAL_CZESYSTEMEXCEPTIONS_H

// Failures of the input of a CZE system; makeCZESystem and evaluate turn them into codes.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace QORVET {
namespace DRIMO {

/*! The BGE input does not fit the full input. */
class InvalidComposition : public std::runtime_error {
public:
  enum Kind : int32_t {
    DIFFERENT_DEFINITION = 0, /*!< a BGE constituent is defined differently in the full input */
    MISSING_CONSTITUENT = 1   /*!< a BGE constituent is missing from the full input */
  };

  explicit InvalidComposition(const Kind kind) : std::runtime_error("Input composition is invalid"), kind(kind) {}

  Kind kind;
};

/*! A concentration below the lowest one the solver handles; the text is the constituent's name. */
class ConcentrationTooLowException : public std::runtime_error {
public:
  explicit ConcentrationTooLowException(const std::string &constituentName) : std::runtime_error(constituentName) {}
};

/*! A concentration that is NaN or infinite; the text is the constituent's name. */
class ConcentrationNotFiniteException : public std::runtime_error {
public:
  explicit ConcentrationNotFiniteException(const std::string &constituentName) : std::runtime_error(constituentName) {}
};

/*! The concentration maps do not match the chemical systems or cannot be read. */
class CannotApplyConcentrationException : public std::runtime_error {
public:
  CannotApplyConcentrationException() : std::runtime_error("") {}
};

} // namespace DRIMO
} // namespace QORVET

#endif // QORVET_DRIMO_INTERNAL_CZESYSTEMEXCEPTIONS_H
