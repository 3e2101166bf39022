#ifndef ZLX_CORE_ALLOCFORMAT_H
#define ZLX_CORE_ALLOCFORMAT_H

namespace database {

/*!
 * Formats like printf into a new buffer of exactly the needed size, allocated with malloc and
 * handed to the caller through \p output (who frees it, or hands it to SQLite with free).
 *
 * Returns the length of the text; 0 for an empty text, in which case no buffer is made and
 * \p output is null; -1 when the text cannot be formatted or allocated (\p output is null).
 */
int allocFormat(char **output, const char *format, ...) __attribute__((format(printf, 2, 3)));

} // namespace database

#endif // ZLX_CORE_ALLOCFORMAT_H
