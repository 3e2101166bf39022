#ifndef ZLX_GDMEXCEPTIONS_H
#define ZLX_GDMEXCEPTIONS_H

#include <stdexcept>

namespace gdm {

/*! Base of the data model's refusals; carries only its message. */
class LogicError : public std::logic_error {
public:
  using std::logic_error::logic_error;
};

/*! A value or a combination of values that the data model does not accept. */
class InvalidArgument : public LogicError {
public:
  using LogicError::LogicError;
};

/*! A lookup of something the composition does not hold. */
class OutOfRange : public LogicError {
public:
  using LogicError::LogicError;
};

} // namespace gdm

#endif // ZLX_GDMEXCEPTIONS_H
