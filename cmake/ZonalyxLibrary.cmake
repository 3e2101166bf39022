include(GenerateExportHeader)

set(ZLX_EXPORTS_MAP "${CMAKE_CURRENT_LIST_DIR}/exports.map")

# Library boundaries
#
# A target that links a library reaches nothing of it but its public headers, and those only by
# the library's name: <libTarvex/tarvex.h>. Each header tree lives in <build>/include/<target>/, a
# folder of its own per target, so that linking one library opens no other library's headers.
# The trees hold symbolic links to the sources, so that a compiler message or an editor leads to
# the one real file.
#
# A library includes its own internal headers by paths relative to its private folder, which only
# the library itself and its tests and benchmarks see (libKELBCore, libDRIMOCore and
# libQORVETSharedInternals). What libraries share besides their exported functions has an
# interface target of its own, made by zlx_shared_headers where the headers live:
#   libQORVETSharedContainers     the container implementations every library that makes
#                                 containers compiles in
#   libQORVETSharedFailureGuard   the translation of failures into result codes at every boundary
#   libQORVETSharedRealTemplates  real-number functions, the Debye-Hueckel activity coefficient and
#                                 the physical constants over any real type
#   libUlmaraTemplates            the ion properties over any real type, which the solver
#                                 instantiates at 665 bits

# zlx_header_tree(<target> <scope> BASE <folder> PREFIX <path> HEADERS <files...>)
#
# Links each header, named relative to BASE, as <build>/include/<target>/<PREFIX>/<name> and makes
# that tree an include directory of <target> with <scope> (PUBLIC, INTERFACE).
function(zlx_header_tree target scope)
  cmake_parse_arguments(ARG "" "BASE;PREFIX" "HEADERS" ${ARGN})
  set(root "${CMAKE_BINARY_DIR}/include/${target}")
  get_filename_component(base "${ARG_BASE}" ABSOLUTE)
  set(links)
  foreach(header IN LISTS ARG_HEADERS)
    get_filename_component(source "${header}" ABSOLUTE BASE_DIR "${base}")
    if(NOT EXISTS "${source}")
      message(FATAL_ERROR "${target}: no header ${source}")
    endif()
    set(link "${root}/${ARG_PREFIX}/${header}")
    list(APPEND links "${link}")
    if(IS_SYMLINK "${link}")
      file(READ_SYMLINK "${link}" linked)
      if(linked STREQUAL source)
        continue()
      endif()
    endif()
    get_filename_component(folder "${link}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    file(CREATE_LINK "${source}" "${link}" SYMBOLIC)
  endforeach()
  # A header taken off the list is no longer reachable. Generated files (the export header) stay.
  file(GLOB_RECURSE present LIST_DIRECTORIES false "${root}/${ARG_PREFIX}/*")
  foreach(file IN LISTS present)
    if(IS_SYMLINK "${file}" AND NOT file IN_LIST links)
      file(REMOVE "${file}")
    endif()
  endforeach()
  target_include_directories(${target} ${scope} "${root}")
endfunction()

# zlx_add_library(<name> EXPORT_MACRO <macro> [CORE <core>] [PRIVATE_ROOT <folder>]
#                 [EXPORTS_MAP <file>]
#                 PUBLIC_HEADERS_BASE <folder> PUBLIC_HEADERS <files...> SOURCES <files...>)
#
# Every library of the system is built the same way: a versioned shared object whose symbols are
# hidden unless marked with the generated export macro, so that only the public functions (and
# the type information that run-time type checks need) are visible. Its public headers and the
# generated export header <name>_export.h are reachable as <name>/<file>.
#
# With CORE, the sources are compiled once into the object library <core>, of which the shared
# object is made and which the library's tests and benchmarks link instead of the shared object:
# one copy of every unit, and of every piece of state, in each program. The core exposes the
# PRIVATE_ROOT folder (default: the library's folder) to those who link it.
#
# A library with a plain C interface names its own linker version script (EXPORTS_MAP), since the
# shared one lets only QORVET's C++ names out.
function(zlx_add_library name)
  cmake_parse_arguments(ARG "" "EXPORT_MACRO;CORE;PRIVATE_ROOT;PUBLIC_HEADERS_BASE;EXPORTS_MAP"
                        "PUBLIC_HEADERS;SOURCES" ${ARGN})
  if(NOT ARG_EXPORTS_MAP)
    set(ARG_EXPORTS_MAP "${ZLX_EXPORTS_MAP}")
  endif()
  if(NOT ARG_PRIVATE_ROOT)
    set(ARG_PRIVATE_ROOT "${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  get_filename_component(privateRoot "${ARG_PRIVATE_ROOT}" ABSOLUTE)

  if(ARG_CORE)
    add_library(${ARG_CORE} OBJECT ${ARG_SOURCES})
    add_library(${name} SHARED)
    target_link_libraries(${name} PRIVATE ${ARG_CORE})
    set(compiled ${ARG_CORE})
    set(treeScope INTERFACE)
    target_include_directories(${ARG_CORE} PUBLIC "${privateRoot}")
  else()
    add_library(${name} SHARED ${ARG_SOURCES})
    set(compiled ${name})
    set(treeScope PUBLIC)
    target_include_directories(${name} PRIVATE "${privateRoot}")
  endif()
  set_target_properties(${compiled} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)

  string(TOLOWER "${name}" lowerName)
  set(exportHeader "${CMAKE_BINARY_DIR}/include/${name}/${name}/${lowerName}_export.h")
  zlx_header_tree(${name} ${treeScope}
    BASE "${ARG_PUBLIC_HEADERS_BASE}" PREFIX ${name} HEADERS ${ARG_PUBLIC_HEADERS})
  generate_export_header(${name} EXPORT_MACRO_NAME ${ARG_EXPORT_MACRO} EXPORT_FILE_NAME "${exportHeader}")
  if(ARG_CORE)
    target_include_directories(${ARG_CORE} PUBLIC "${CMAKE_BINARY_DIR}/include/${name}")
  endif()

  set_target_properties(${name} PROPERTIES
    OUTPUT_NAME ${name}
    PREFIX ""
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR})
  target_link_options(${name} PRIVATE -Wl,--no-undefined
    "-Wl,--version-script=${ARG_EXPORTS_MAP}")
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS "${ARG_EXPORTS_MAP}")
endfunction()

# zlx_shared_headers(<target> BASE <folder> PREFIX <path> HEADERS <files...>)
#
# An interface target for headers that other libraries legitimately compile in, reachable as
# <PREFIX>/<file> by those who link <target>, and by no one else.
function(zlx_shared_headers target)
  cmake_parse_arguments(ARG "" "BASE;PREFIX" "HEADERS" ${ARGN})
  add_library(${target} INTERFACE)
  zlx_header_tree(${target} INTERFACE BASE "${ARG_BASE}" PREFIX ${ARG_PREFIX} HEADERS ${ARG_HEADERS})
endfunction()

# zlx_add_gtest(<name> SOURCES <files...> LIBRARIES <targets...>)
function(zlx_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# zlx_add_qtest(<name> SOURCES <files...> LIBRARIES <targets...>)
#
# One Qt Test executable is one CTest test. It runs on the offscreen platform in the C locale,
# so plain ctest behaves the same in every build; a test that needs another locale sets it itself.
function(zlx_add_qtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON AUTOUIC ON AUTORCC ON)
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} Qt5::Test)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C")
endfunction()

# zlx_add_qt_library(<name> SOURCES <files...> LIBRARIES <targets...>)
#
# A static library of the desktop program: moc, uic and rcc run over its sources, and its own
# folder is its users' include folder (the program includes its headers by file name).
function(zlx_add_qt_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON AUTOUIC ON AUTORCC ON)
  target_include_directories(${name} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARG_LIBRARIES})
endfunction()
