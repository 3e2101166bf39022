include(GenerateExportHeader)

set(ZLX_EXPORTS_MAP "${CMAKE_CURRENT_LIST_DIR}/exports.map")

# zlx_add_library(<name> EXPORT_MACRO <macro> SOURCES <files...> [EXPORTS_MAP <file>])
#
# Every library of the system is built the same way: a versioned shared object whose
# symbols are hidden unless marked with the generated export macro, so that only the
# public functions (and the type information that run-time type checks need) are visible.
# The export header is generated as <name>_export.h in the build tree. A library with a plain C
# interface names its own linker version script, since the shared one lets only QORVET's
# C++ names out.
function(zlx_add_library name)
  cmake_parse_arguments(ARG "" "EXPORT_MACRO;EXPORTS_MAP" "SOURCES" ${ARGN})
  if(NOT ARG_EXPORTS_MAP)
    set(ARG_EXPORTS_MAP "${ZLX_EXPORTS_MAP}")
  endif()
  add_library(${name} SHARED ${ARG_SOURCES})
  string(TOLOWER "${name}" lowerName)
  generate_export_header(${name}
    EXPORT_MACRO_NAME ${ARG_EXPORT_MACRO}
    EXPORT_FILE_NAME "${CMAKE_CURRENT_BINARY_DIR}/${lowerName}_export.h")
  set_target_properties(${name} PROPERTIES
    OUTPUT_NAME ${name}
    PREFIX ""
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_include_directories(${name} PUBLIC
    "${CMAKE_CURRENT_SOURCE_DIR}"
    "${CMAKE_CURRENT_BINARY_DIR}")
  target_link_options(${name} PRIVATE -Wl,--no-undefined
    "-Wl,--version-script=${ARG_EXPORTS_MAP}")
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS "${ARG_EXPORTS_MAP}")
endfunction()

# zlx_public_headers(<target> HEADERS <files...>)
#
# Users outside a library include its public headers by the library's name, as
# <libTarvex/tarvex.h>: the listed headers and the generated export header are copied into
# <build>/include/<target>/, and that folder's parent is the target's interface include directory.
function(zlx_public_headers target)
  cmake_parse_arguments(ARG "" "" "HEADERS" ${ARGN})
  set(root "${CMAKE_BINARY_DIR}/include")
  foreach(header IN LISTS ARG_HEADERS)
    get_filename_component(fileName "${header}" NAME)
    configure_file("${header}" "${root}/${target}/${fileName}" COPYONLY)
  endforeach()
  string(TOLOWER "${target}" lowerName)
  file(GENERATE OUTPUT "${root}/${target}/${lowerName}_export.h"
       INPUT "${CMAKE_CURRENT_BINARY_DIR}/${lowerName}_export.h")
  target_include_directories(${target} INTERFACE "${root}")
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
