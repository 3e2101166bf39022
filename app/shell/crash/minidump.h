#ifndef ZLX_MINIDUMP_H
#define ZLX_MINIDUMP_H

#include <string>

struct CrashRecord;

/*! Writes the minidump of a crash into a new private file; an existing file is never replaced, so
 *  the first crash's dump survives later ones. False when the file could not be made or written.
 *
 * Layout: the 8 bytes "ZLXDUMP" and 1 (the layout version), then sections, each a 4-letter tag,
 * the payload size as a 64-bit little-endian number and the payload:
 * - "CRSH": kind, exception code, signal number, crashing thread id (four 32-bit numbers);
 * - "REGS": the general registers (gregset_t, REG_* order of <sys/ucontext.h>), with a context only;
 * - "FPRS": the floating-point state (struct _libc_fpstate), when the context has one;
 * - "STCK": the 64-bit address of the first byte, then the crashing thread's stack from just below
 *   its stack pointer (the red zone) to the end of its mapping, with a context only;
 * - "MAPS": the text of /proc/self/maps.
 */
bool writeMiniDump(const std::string &path, const CrashRecord &record);

#endif // ZLX_MINIDUMP_H
