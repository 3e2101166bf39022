include(GenerateExportHeader)

set(ZLX_EXPORTS_MAP "${CMAKE_CURRENT_LIST_DIR}/exports.map")

# zlx_add_library(<name> EXPORT_MACRO <macro> SOURCES <files...>)
#
# Every library of the system is built the same way: a versioned shared object whose
# symbols are hidden unless marked with the generated export macro, so that only the
# public functions (and the type information that run-time type checks need) are visible.
# The export header is generated as <name>_export.h in the build tree.
function(zlx_add_library name)
  cmake_parse_arguments(ARG "" "EXPORT_MACRO" "SOURCES" ${ARGN})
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
    "-Wl,--version-script=${ZLX_EXPORTS_MAP}")
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS "${ZLX_EXPORTS_MAP}")
endfunction()

# zlx_add_gtest(<name> SOURCES <files...> LIBRARIES <targets...>)
function(zlx_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
