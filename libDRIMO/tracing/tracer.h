#ifndef QORVET_DRIMO_TRACING_TRACER_H
#define QORVET_DRIMO_TRACING_TRACER_H

// A process-wide log of human-readable messages written at named tracepoints, each only while
// it is switched on. Generic over the enumeration of tracepoint ids; a library instantiates it
// for its own enumeration and specialises TracepointTable (and, where a message has a layout of
// its own, TracepointLogger) for it.

#include <cstdint>
#include <locale>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include <libQORVETShared/internal/failureguard.h>

namespace QORVET {

/*!
 * Specialised for each enumeration of tracepoint ids: `count` ids, 0 to count - 1, and
 * `descriptions`, one text per id in id order.
 */
template <typename TracepointId>
struct TracepointTable;

/*! Descriptor of one tracepoint. */
template <typename TracepointId>
struct Tracepoint {
  TracepointId id;
  const char *description;
};

/*! Whether \p id names a tracepoint of its enumeration. */
template <typename TracepointId>
constexpr bool isValidTracepoint(const int32_t id) noexcept
{
  return id >= 0 && id < TracepointTable<TracepointId>::count;
}

/*! Descriptor of tracepoint \p id, which must be valid. */
template <typename TracepointId>
Tracepoint<TracepointId> TRACEPOINT_INFO(const TracepointId id) noexcept
{
  return {id, TracepointTable<TracepointId>::descriptions[static_cast<int32_t>(id)]};
}

/*! Appends the descriptors of tracepoints \p first to the last one to \p list, in id order. */
template <typename TracepointId>
void TRACEPOINT_INFO_BUILD(std::vector<Tracepoint<TracepointId>> &list, const TracepointId first)
{
  for (int32_t id = static_cast<int32_t>(first); id < TracepointTable<TracepointId>::count; id++)
    list.push_back(TRACEPOINT_INFO(static_cast<TracepointId>(id)));
}

/*!
 * Text stream in which every message is built. The host program may change the global locale;
 * the log always writes numbers with a decimal point.
 */
inline std::ostringstream traceStream()
{
  std::ostringstream stream;
  stream.imbue(std::locale::classic());
  return stream;
}

/*!
 * Builds the message of one tracepoint from the arguments of its trace site. Unless a
 * tracepoint has a layout of its own (a specialisation), the message is its arguments written
 * one after another to a text stream: numbers in the stream's general format with six
 * significant digits, matrices in the linear-algebra library's default text layout.
 */
template <typename TracepointId, TracepointId id>
struct TracepointLogger {
  template <typename... Args>
  static std::string format(const Args &...args)
  {
    std::ostringstream stream = traceStream();
    (stream << ... << args);
    return stream.str();
  }
};

template <typename TracepointId>
class Tracer;

/*! The tracer of an enumeration, made on the first call (safely when several threads race). */
template <typename TracepointId>
Tracer<TracepointId> &TRACER_INSTANCE()
{
  static Tracer<TracepointId> instance;
  return instance;
}

/*!
 * Switches of the tracepoints and the log.
 *
 * The switches are not locked: every tracepoint has its entry from the start, so a lookup never
 * meets an insertion, and callers change them only while nothing traces. The log is guarded by
 * a mutex, so messages from concurrent tasks appear whole.
 */
template <typename TracepointId>
class Tracer {
public:
  Tracer(const Tracer &) = delete;
  Tracer &operator=(const Tracer &) = delete;

  bool isEnabled(const TracepointId id) const noexcept
  {
    const auto it = m_enabled.find(id);
    return it != m_enabled.cend() && it->second;
  }

  /*! Switches tracepoint \p id, which must be valid. */
  void setEnabled(const TracepointId id, const bool state) noexcept { m_enabled.find(id)->second = state; }

  void setAllEnabled(const bool state) noexcept
  {
    for (auto &entry : m_enabled)
      entry.second = state;
  }

  /*! Appends \p message and a line feed to the log; a message that cannot be stored is dropped. */
  void log(const std::string &message) noexcept
  {
    try {
      const std::lock_guard<std::mutex> guard(m_lock);
      // Reserving first keeps a failed append from leaving half a message behind.
      m_log.reserve(m_log.size() + message.size() + 1);
      m_log.append(message).push_back('\n');
    } catch (const std::exception &) {
      // Tracing is diagnostic only and must never break the calculation it watches.
    }
  }

  /*!
   * Formats the message of tracepoint \p id from \p args and logs it; a message that cannot be
   * built is dropped. Trace sites reach this through _QORVET_TRACE, which tests the switch first.
   */
  template <TracepointId id, typename... Args>
  void logMessage(const Args &...args) noexcept
  {
    try {
      log(TracepointLogger<TracepointId, id>::format(args...));
    } catch (const std::exception &) {
      // As in log().
    }
  }

  /*!
   * The whole log; unless \p dontClear, the log is handed over and emptied, which cannot fail.
   * Throws when the mutex cannot be taken or the copy kept by \p dontClear cannot be made.
   */
  std::string logged(const bool dontClear)
  {
    const std::lock_guard<std::mutex> guard(m_lock);
    if (dontClear)
      return m_log;
    std::string taken;
    taken.swap(m_log);
    return taken;
  }

private:
  Tracer()
  {
    for (int32_t id = 0; id < TracepointTable<TracepointId>::count; id++)
      m_enabled.emplace(static_cast<TracepointId>(id), false);
  }

  friend Tracer &TRACER_INSTANCE<TracepointId>();

  std::map<TracepointId, bool> m_enabled;
  std::string m_log;
  std::mutex m_lock;
};

/*!
 * Whether tracepoint \p id is on; false also when the tracer cannot be made. Once this has
 * returned true the tracer exists, and TRACER_INSTANCE no longer throws.
 */
template <typename TracepointId>
bool tracepointIsOn(const TracepointId id) noexcept
{
  return guardedOr(false, [id] { return TRACER_INSTANCE<TracepointId>().isEnabled(id); });
}

} // namespace QORVET

/*!
 * Logs the message of tracepoint \p id made from the remaining arguments when the tracepoint is
 * on. When it is off, nothing is formatted and the message arguments are not even evaluated.
 * Never throws.
 */
#define _QORVET_TRACE(id, ...)                                                                     \
  do {                                                                                             \
    if (::QORVET::tracepointIsOn(id))                                                              \
      ::QORVET::TRACER_INSTANCE<std::decay_t<decltype(id)>>().template logMessage<id>(__VA_ARGS__); \
  } while (false)

#endif // QORVET_DRIMO_TRACING_TRACER_H
