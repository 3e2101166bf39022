#ifndef ZLX_PRIVATEFILE_H
#define ZLX_PRIVATEFILE_H

#include <cstddef>

/*! Creates a file readable and writable by its owner only (mode 0600) and opens it for writing.
 *
 * The file must not exist yet, and a symbolic link in its place is not followed, so a crash
 * report never lands in a file someone else prepared. Returns the descriptor, or -1.
 */
int createPrivateFile(const char *path);

/*! Writes all bytes, resuming after interruptions and short writes; false on an error. */
bool writeFully(int fd, const void *data, std::size_t size);

#endif // ZLX_PRIVATEFILE_H
