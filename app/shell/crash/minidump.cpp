/*
 * Writes the binary dump of a crash as a magic followed by tagged sections. The memory map is read
 * before the sections are written, since writeStack() needs it to find where the crashing thread's
 * stack ends. All output goes through one DumpWriter that remembers a failure, so the steps run
 * without checks of their own and the result is read once at the end.
 */
#include "minidump.h"

#include "crashrecord.h"
#include "privatefile.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Below the stack pointer, a function may keep data that it has not pushed (x86-64 ABI).
constexpr std::uintptr_t RED_ZONE_SIZE = 128;

// An address range [begin, end); an end of 0 means that no readable mapping was found.
struct Span {
  std::uintptr_t begin = 0;
  std::uintptr_t end = 0;
};

// The size is not known beforehand, so the text grows by a chunk before each read and is cut back
// to what arrived: a read of 300 bytes leaves used + 300. When the file cannot be opened the text
// is empty, and an error midway keeps the part already read.
std::string readProcessMaps()
{
  std::string text;
  const int fd = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return text;
  constexpr std::size_t CHUNK = 4096;
  for (;;) {
    const std::size_t used = text.size();
    text.resize(used + CHUNK);
    const ssize_t got = ::read(fd, text.data() + used, CHUNK);
    text.resize(used + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
    if (got <= 0)
      break;
  }
  ::close(fd);
  return text;
}

/* The readable mapping that holds the address, from the "begin-end perms" start of each line. */
Span readableMappingOf(const std::string &maps, std::uintptr_t address)
{
  std::size_t lineStart = 0;
  while (lineStart < maps.size()) {
    Span span;
    // Room for four permission characters, such as "r-xp", and the null that %4s appends.
    char perms[5] = {};
    // Mappings do not overlap, so the first one that holds the address settles the result, even
    // when it is unreadable and the span comes back empty.
    if (std::sscanf(maps.c_str() + lineStart, "%" SCNxPTR "-%" SCNxPTR " %4s", &span.begin, &span.end, perms) == 3 &&
        address >= span.begin && address < span.end)
      return perms[0] == 'r' ? span : Span{};
    const std::size_t lineEnd = maps.find('\n', lineStart);
    if (lineEnd == std::string::npos)
      break;
    lineStart = lineEnd + 1;
  }
  return {};
}

/* A stack holds bytes that the address sanitizer marks unreadable (the red zones around locals),
 * so it is handed to the kernel directly, which copies it as it is. */
bool writeRawMemory(int fd, std::uintptr_t begin, std::size_t size)
{
  while (size > 0) {
    const long written = ::syscall(SYS_write, fd, begin, size);
    if (written < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    begin += static_cast<std::uintptr_t>(written);
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// Once a write fails, m_ok stays false and later calls no longer touch the descriptor, so nothing
// is appended after a gap. The descriptor still belongs to the caller, who closes it.
class DumpWriter {
public:
  explicit DumpWriter(int fd) : m_fd(fd) {}

  bool write(const void *data, std::size_t size)
  {
    m_ok = m_ok && writeFully(m_fd, data, size);
    return m_ok;
  }

  bool writeMemory(std::uintptr_t begin, std::size_t size)
  {
    m_ok = m_ok && writeRawMemory(m_fd, begin, size);
    return m_ok;
  }

  // The array type admits a four-letter literal with its null; only the letters reach the file.
  bool section(const char (&tag)[5], const void *payload, std::uint64_t size)
  {
    return sectionHeader(tag, size) && write(payload, static_cast<std::size_t>(size));
  }

  bool sectionHeader(const char (&tag)[5], std::uint64_t size) { return write(tag, 4) && write(&size, sizeof size); }

  bool ok() const { return m_ok; }

private:
  const int m_fd;
  bool m_ok = true;
};

void writeStack(DumpWriter &writer, const CrashRecord &record, const std::string &maps)
{
  const auto stackPointer = static_cast<std::uintptr_t>(record.context.uc_mcontext.gregs[REG_RSP]);
  const Span mapping = readableMappingOf(maps, stackPointer);
  if (mapping.end == 0)
    return;
  // The red zone is included only as far as the mapping reaches: with a mapping from 0x1000 and a
  // stack pointer of 0x1040, the subtraction gives 0xfc0 and the copy starts at 0x1000.
  const std::uint64_t begin = std::max(mapping.begin, stackPointer - RED_ZONE_SIZE);
  // The crashing thread is blocked, so its stack holds still while it is copied.
  writer.sectionHeader("STCK", sizeof begin + (mapping.end - begin));
  // These 8 bytes count in the payload size: 0x2000 bytes of stack make a section of 0x2008.
  writer.write(&begin, sizeof begin);
  writer.writeMemory(begin, mapping.end - begin);
}

} // namespace

bool writeMiniDump(const std::string &path, const CrashRecord &record)
{
  const int fd = createPrivateFile(path.c_str());
  if (fd < 0)
    return false;
  const std::string maps = readProcessMaps();
  DumpWriter writer(fd);
  const char magic[8] = {'Z', 'L', 'X', 'D', 'U', 'M', 'P', 1};
  writer.write(magic, sizeof magic);
  const std::uint32_t crash[4] = {static_cast<std::uint32_t>(record.kind), record.exceptionCode,
                                  static_cast<std::uint32_t>(record.signalNumber),
                                  static_cast<std::uint32_t>(record.threadId)};
  writer.section("CRSH", crash, sizeof crash);
  if (record.hasContext) {
    writer.section("REGS", record.context.uc_mcontext.gregs, sizeof record.context.uc_mcontext.gregs);
    if (record.context.uc_mcontext.fpregs != nullptr)
      writer.section("FPRS", record.context.uc_mcontext.fpregs, sizeof *record.context.uc_mcontext.fpregs);
    writeStack(writer, record, maps);
  }
  writer.section("MAPS", maps.data(), maps.size());
  const bool written = writer.ok();
  // close() stands first so that it runs even after a failed write; its own error also makes the
  // result false.
  return ::close(fd) == 0 && written;
}
