/*
 * Creates owner-only files and writes whole buffers to a descriptor, repeating calls that a signal
 * interrupts.
 */
#include "privatefile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

int createPrivateFile(const char *path)
{
  int fd;
  do {
    fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

bool writeFully(int fd, const void *data, std::size_t size)
{
  const char *next = static_cast<const char *>(data);
  while (size > 0) {
    const ssize_t written = ::write(fd, next, size);
    if (written < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    // After a short write of 300 out of 1000 bytes, the next call gets the remaining 700.
    next += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}
