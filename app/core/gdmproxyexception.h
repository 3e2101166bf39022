#ifndef ZLX_GDMPROXYEXCEPTION_H
#define ZLX_GDMPROXYEXCEPTION_H

#include <stdexcept>

/*! An edit that a GDM proxy refuses; carries only its message. */
class GDMProxyException : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

#endif // ZLX_GDMPROXYEXCEPTION_H
