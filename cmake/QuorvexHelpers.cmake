# Adds the sources of the calling folder (not its sub-folders) to a target.
# main.cpp files are entry points and stay out, and so does VersionRecord.cpp, which belongs
# to the program file itself.
function(qv_add_folder_sources target)
  file(GLOB _src CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  list(FILTER _src EXCLUDE REGEX "/(main|VersionRecord)\\.cpp$")
  if(_src)
    target_sources(${target} PRIVATE ${_src})
  endif()
endfunction()

# One GoogleTest program per test folder; every case runs in its own process.
# QT: the program gets a QApplication (offscreen) before the tests run.
function(qv_add_test_folder name)
  cmake_parse_arguments(T "QT;XVFB" "" "LIBS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT _src)
    return()
  endif()
  # The sanitizer defaults go into each program itself: from a static library the linker would
  # leave them out, as nothing calls them.
  add_executable(${name} ${_src} "${CMAKE_SOURCE_DIR}/tests/support/SanitizerDefaults.cpp")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  if(T_QT)
    target_link_libraries(${name} PRIVATE qv_test_main_qt ${T_LIBS})
  else()
    target_link_libraries(${name} PRIVATE qv_test_main ${T_LIBS})
  endif()
  # One environment entry only: a list would be split by gtest_discover_tests. The rest of
  # the test environment is set up by the test mains themselves.
  if(T_XVFB)
    # GL widgets crash under the offscreen platform: these run in a virtual X server.
    set(_env "LIBGL_ALWAYS_SOFTWARE=1")
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "xvfb-run;-a")
  else()
    set(_env "QT_QPA_PLATFORM=offscreen")
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "${_env}" TIMEOUT 300)
endfunction()

# A static library of the calling folder's sources; an interface library while the folder is empty.
function(qv_folder_library name)
  file(GLOB _src CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(_src)
    add_library(${name} STATIC)
    qv_add_folder_sources(${name})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()
