#ifndef ZLX_CORE_DATABASEEXCEPTION_H
#define ZLX_CORE_DATABASEEXCEPTION_H

#include <stdexcept>

/*! A lookup in the constituent database failed; the message says why. */
class DatabaseException : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

#endif // ZLX_CORE_DATABASEEXCEPTION_H
