#ifndef ZLX_CRASHREPORT_H
#define ZLX_CRASHREPORT_H

#include <string>

struct CrashRecord;

/*! The crash report a user sends to the developers.
 *
 * A header line names what happened ("Unhandled exception 0x" and the 8-digit code,
 * "Pure virual function call" or "Invalid parameter"). An unhandled exception adds, between
 * "```" fences, one line per frame of the crashing thread (at most 128: index, module, address,
 * symbol or address, address in parentheses) and the list of linked modules (name, base, image).
 * Runs on the handler thread: it allocates and takes the loader's lock.
 */
std::string crashReportText(const CrashRecord &record);

#endif // ZLX_CRASHREPORT_H
