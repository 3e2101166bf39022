#ifndef ZLX_LOADEDMODULES_H
#define ZLX_LOADEDMODULES_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

/*! One executable or shared object mapped into the process. */
struct LoadedModule {
  std::string path;        //!< the image's file as the loader names it; "" when unknown
  std::uintptr_t base = 0; //!< lowest address of its loaded segments
  std::vector<std::pair<std::uintptr_t, std::uintptr_t>> segments; //!< [begin, end) of each loaded segment

  /*! The file name after the last "/", or "???" when the module has no name. */
  std::string name() const;
  bool contains(std::uintptr_t address) const;
};

/*! A snapshot of the loaded modules, in the loader's order (the executable first). */
class LoadedModules {
public:
  static LoadedModules ofThisProcess();

  /*! The module whose loaded segments hold the address, or null. */
  const LoadedModule *containing(const void *address) const;
  const std::vector<LoadedModule> &modules() const;

private:
  std::vector<LoadedModule> m_modules;
};

#endif // ZLX_LOADEDMODULES_H
