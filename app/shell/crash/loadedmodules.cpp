/*
 * Takes a snapshot of the executable and shared objects in the process. dl_iterate_phdr() calls
 * collectModule() for each object, which appends its path, lowest address and loaded segments.
 * Address lookups then search the snapshot alone, so modules loaded later are not found.
 */
#include "loadedmodules.h"

#include <algorithm>
#include <climits>
#include <link.h>
#include <unistd.h>

namespace {

std::string executablePath()
{
  std::string path(PATH_MAX, '\0');
  // readlink() adds no terminating null, so only the returned length tells where the path ends.
  const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0)
    return {};
  path.resize(static_cast<std::size_t>(length));
  return path;
}

int collectModule(dl_phdr_info *info, size_t, void *data)
{
  auto &modules = *static_cast<std::vector<LoadedModule> *>(data);
  LoadedModule module;
  // The loader gives the executable no name.
  module.path = info->dlpi_name[0] != '\0' ? info->dlpi_name : (modules.empty() ? executablePath() : std::string());
  module.base = UINTPTR_MAX;
  for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr) &header = info->dlpi_phdr[i];
    if (header.p_type != PT_LOAD)
      continue;
    // Segment addresses are relative to the load address: dlpi_addr 0x7f0000000000 and p_vaddr
    // 0x1000 give 0x7f0000001000.
    const std::uintptr_t begin = info->dlpi_addr + header.p_vaddr;
    module.segments.emplace_back(begin, begin + header.p_memsz);
    module.base = std::min(module.base, begin);
  }
  if (!module.segments.empty())
    modules.push_back(std::move(module));
  // A non-zero result would stop the iteration before the remaining modules.
  return 0;
}

} // namespace

std::string LoadedModule::name() const
{
  if (path.empty())
    return "???";
  // Without a slash, npos + 1 wraps to 0 and the whole path is the name.
  return path.substr(path.find_last_of('/') + 1);
}

bool LoadedModule::contains(std::uintptr_t address) const
{
  return std::any_of(segments.cbegin(), segments.cend(),
                     [address](const auto &segment) { return address >= segment.first && address < segment.second; });
}

LoadedModules LoadedModules::ofThisProcess()
{
  LoadedModules snapshot;
  ::dl_iterate_phdr(collectModule, &snapshot.m_modules);
  return snapshot;
}

const LoadedModule *LoadedModules::containing(const void *address) const
{
  const auto value = reinterpret_cast<std::uintptr_t>(address);
  const auto found = std::find_if(m_modules.cbegin(), m_modules.cend(),
                                  [value](const LoadedModule &module) { return module.contains(value); });
  return found != m_modules.cend() ? &*found : nullptr;
}

const std::vector<LoadedModule> &LoadedModules::modules() const { return m_modules; }
