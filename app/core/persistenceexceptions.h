#ifndef ZLX_PERSISTENCEEXCEPTIONS_H
#define ZLX_PERSISTENCEEXCEPTIONS_H

#include <stdexcept>
#include <string>

namespace persistence {

/*! A system that cannot be written; carries only its message. */
class SerializationException : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

/*! A system that cannot be read; carries only its message. */
class DeserializationException : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

/*! A document that is valid JSON but not a system file as this program writes it. */
class MalformedJSONException : public DeserializationException {
public:
  /*! The message is "Malformed JSON file: " followed by \p detail. */
  explicit MalformedJSONException(const std::string &detail)
      : DeserializationException("Malformed JSON file: " + detail)
  {
  }
};

} // namespace persistence

#endif // ZLX_PERSISTENCEEXCEPTIONS_H
