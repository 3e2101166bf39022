#include "allocformat.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace database {

int allocFormat(char **output, const char *format, ...)
{
  *output = nullptr;

  va_list arguments;
  va_start(arguments, format);
  va_list again;
  va_copy(again, arguments); // a va_list is spent by the first pass

  // vsnprintf answers the full length even when the text does not fit into the scratch buffer.
  char scratch[16000];
  const int length = vsnprintf(scratch, sizeof(scratch), format, arguments);
  va_end(arguments);

  int result = length;
  if (length > 0) {
    char *buffer = static_cast<char *>(malloc(static_cast<size_t>(length) + 1));
    if (buffer == nullptr || vsnprintf(buffer, static_cast<size_t>(length) + 1, format, again) != length) {
      free(buffer);
      result = -1;
    } else {
      *output = buffer;
    }
  } else if (length < 0) {
    result = -1;
  }
  va_end(again);
  return result;
}

} // namespace database
