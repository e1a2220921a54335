# One library per source folder: every .cpp in the folder (and below it) belongs to it, so adding
# a unit needs no edit here. A folder that has only headers becomes an interface library.
#
# A library publishes only its own folder, through a folder of links in the build tree that keeps
# the include paths ("office/opc/Package.h") but holds nothing else: a unit can include only the
# headers of its own library and of the libraries it links, so an include that points up a layer
# fails to build. PUBLIC lists the libraries the library's headers include; DEPS those only its
# units include.
function(dovudor_library name dir)
  cmake_parse_arguments(ARG "QT" "" "PUBLIC;DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${dir}/*.h)
  dovudor_publish(${name} ${dir} include_root)
  if(sources)
    add_library(${name} STATIC ${sources} ${headers})
    target_include_directories(${name} PUBLIC ${include_root})
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_DEPS})
    if(ARG_QT)
      set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON)
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${include_root})
    target_link_libraries(${name} INTERFACE ${ARG_PUBLIC} ${ARG_DEPS})
  endif()
endfunction()

# A library of one header of another folder: interface declarations that a lower layer may see
# without seeing the rest of their folder.
function(dovudor_header_library name header)
  cmake_parse_arguments(ARG "" "" "PUBLIC" ${ARGN})
  dovudor_publish(${name} ${header} include_root)
  add_library(${name} INTERFACE)
  target_include_directories(${name} INTERFACE ${include_root})
  target_link_libraries(${name} INTERFACE ${ARG_PUBLIC})
endfunction()

# Makes `<build>/include/<name>/<path>` a link to `path` of the current source folder and returns
# `<build>/include/<name>` in `out`.
function(dovudor_publish name path out)
  set(root ${PROJECT_BINARY_DIR}/include/${name})
  get_filename_component(parent ${root}/${path} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${path} ${root}/${path} SYMBOLIC)
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# One test program per test folder; ctest learns its cases when it runs, not at build time.
function(dovudor_test name dir)
  cmake_parse_arguments(ARG "QT" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} dovudor_test_support GTest::gtest GTest::gmock)
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE dovudor_test_qt_main)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
