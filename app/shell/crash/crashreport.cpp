#include "crashreport.h"

#include "crashrecord.h"
#include "loadedmodules.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <dlfcn.h>
#include <link.h>
#include <memory>
#include <vector>

namespace {

template <typename... Args> std::string format(const char *pattern, Args... args)
{
  const int length = std::snprintf(nullptr, 0, pattern, args...);
  std::string text(static_cast<std::size_t>(std::max(length, 0)), '\0');
  std::snprintf(text.data(), text.size() + 1, pattern, args...);
  return text;
}

std::string header(const CrashRecord &record)
{
  switch (record.kind) {
  case CrashKind::UnhandledException:
    return format("Unhandled exception 0x%08x\n", record.exceptionCode);
  case CrashKind::PureVirtualCall:
    return "Pure virual function call\n";
  case CrashKind::InvalidParameter:
    return "Invalid parameter\n";
  }
  return {};
}

/* The crashing function first, then its callers. backtrace() ran inside the hand-off, so the
 * frames up to the crashing program counter are the handler's own and the signal trampoline. */
std::vector<const void *> crashingFrames(const CrashRecord &record)
{
  std::vector<const void *> frames{record.programCounter};
  const auto rawEnd = record.rawFrames + record.rawFrameCount;
  const auto crashing = std::find(record.rawFrames, rawEnd, record.programCounter);
  if (crashing != rawEnd)
    frames.insert(frames.end(), crashing + 1, std::min(rawEnd, crashing + CrashRecord::MAX_FRAMES));
  return frames;
}

std::string demangled(const char *name)
{
  int status = 0;
  const std::unique_ptr<char, decltype(&std::free)> plain(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                          &std::free);
  return status == 0 && plain ? std::string(plain.get()) : std::string(name);
}

/* dladdr() names the nearest exported symbol below the address, which for a hidden function is
 * a neighbour; the name counts only when the address lies inside that symbol. */
std::string symbolAt(const void *address)
{
  Dl_info info;
  void *entry = nullptr;
  if (::dladdr1(address, &info, &entry, RTLD_DL_SYMENT) == 0 || info.dli_sname == nullptr || entry == nullptr)
    return {};
  const auto *symbol = static_cast<const ElfW(Sym) *>(entry);
  const auto begin = reinterpret_cast<std::uintptr_t>(info.dli_saddr);
  const auto value = reinterpret_cast<std::uintptr_t>(address);
  if (value < begin || value >= begin + std::max<std::uintptr_t>(symbol->st_size, 1))
    return {};
  return demangled(info.dli_sname);
}

std::string frameLine(std::size_t index, const void *programCounter, const LoadedModules &modules)
{
  const auto pc = reinterpret_cast<std::uintptr_t>(programCounter);
  // Caller frames hold return addresses, which may already lie past the end of a calling function.
  const auto *lookup = reinterpret_cast<const void *>(index == 0 ? pc : pc - 1);
  const LoadedModule *module = modules.containing(lookup);
  std::string symbol = symbolAt(lookup);
  if (symbol.empty())
    symbol = format("0x%08zx", pc);
  return format("%zu %s 0x%016zx %s (0x%08zx) \n", index, module != nullptr ? module->name().c_str() : "???", pc,
                symbol.c_str(), pc);
}

std::string moduleLines(const LoadedModules &modules)
{
  std::string lines;
  for (const LoadedModule &module : modules.modules())
    lines += format("%s 0x%016zx %s\n", module.name().c_str(), module.base, module.path.c_str());
  return lines;
}

std::string backtraceText(const CrashRecord &record)
{
  const LoadedModules modules = LoadedModules::ofThisProcess();
  std::string text = "```\n";
  const std::vector<const void *> frames = crashingFrames(record);
  for (std::size_t i = 0; i < frames.size() && frames[i] != nullptr; ++i)
    text += frameLine(i, frames[i], modules);
  text += "\n\nList of linked Modules:\n";
  text += moduleLines(modules);
  text += "```";
  return text;
}

} // namespace

std::string crashReportText(const CrashRecord &record)
{
  std::string text = header(record);
  if (record.hasContext)
    text += backtraceText(record);
  return text;
}
