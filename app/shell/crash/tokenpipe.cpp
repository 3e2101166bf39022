/*
 * Passes one-byte tokens through a pipe, whose kernel buffer keeps them until a reader comes; -1
 * marks an end that is not open.
 */
#include "tokenpipe.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

TokenPipe::~TokenPipe() { close(); }

bool TokenPipe::open()
{
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0)
    return false;
  m_readEnd = ends[0];
  m_writeEnd = ends[1];
  return true;
}

void TokenPipe::close()
{
  if (m_readEnd >= 0)
    ::close(m_readEnd);
  if (m_writeEnd >= 0)
    ::close(m_writeEnd);
  // With the descriptors forgotten, a second close(), such as the destructor's, does nothing.
  abandon();
}

void TokenPipe::abandon()
{
  m_readEnd = -1;
  m_writeEnd = -1;
}

void TokenPipe::put() const
{
  const char token = 1;
  while (::write(m_writeEnd, &token, 1) < 0 && errno == EINTR) {
  }
}

bool TokenPipe::take() const
{
  char token;
  for (;;) {
    const ssize_t got = ::read(m_readEnd, &token, 1);
    if (got == 1)
      return true;
    if (got == 0 || errno != EINTR)
      return false;
  }
}
