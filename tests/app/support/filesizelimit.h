#ifndef ZLX_TESTS_FILESIZELIMIT_H
#define ZLX_TESTS_FILESIZELIMIT_H

#include <sys/resource.h>

#include <csignal>
#include <stdexcept>

namespace testing_support {

/*! Files of this process may grow to \p bytes while it lives; SIGXFSZ is ignored, so a longer write
 *  fails as on a full disk. */
class FileSizeLimit {
public:
  explicit FileSizeLimit(const rlim_t bytes)
  {
    if (getrlimit(RLIMIT_FSIZE, &m_previous) != 0)
      throw std::runtime_error("getrlimit failed");
    m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limited{bytes, m_previous.rlim_max};
    if (setrlimit(RLIMIT_FSIZE, &limited) != 0)
      throw std::runtime_error("setrlimit failed");
  }
  ~FileSizeLimit()
  {
    setrlimit(RLIMIT_FSIZE, &m_previous);
    std::signal(SIGXFSZ, m_previousHandler);
  }
  FileSizeLimit(const FileSizeLimit &) = delete;
  FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
  rlimit m_previous{};
  void (*m_previousHandler)(int) = SIG_DFL;
};

} // namespace testing_support

#endif // ZLX_TESTS_FILESIZELIMIT_H
