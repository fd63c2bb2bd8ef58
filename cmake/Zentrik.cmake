# Build helpers shared by every folder.

# Warnings and sanitizers applied to every target of ours.
function(zentrik_target_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(ZENTRIK_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(ZENTRIK_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined,float-cast-overflow
                                             -fno-omit-frame-pointer -fno-sanitize-recover=undefined,float-cast-overflow)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined,float-cast-overflow)
  endif()
  if(ZENTRIK_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# zentrik_export_folders(<target> <folders...>)
# Gives <target> an include folder of its own, build/include/<target>, holding only links to the
# listed source folders (paths from the repository root), and exports it PUBLIC. A target thus sees
# its own headers and those of the targets it links, spelled as from the root ("engine/runtime/X.h"),
# and an include from a layer it does not depend on fails to compile.
function(zentrik_export_folders target)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  foreach(folder ${ARGN})
    set(link ${root}/${folder})
    set(source ${PROJECT_SOURCE_DIR}/${folder})
    if(IS_SYMLINK ${link})
      file(READ_SYMLINK ${link} current)
      if(current STREQUAL source)
        continue()
      endif()
    endif()
    get_filename_component(parent ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${source} ${link} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# zentrik_library(NAME <target> [FOLDERS <folders...>] [DEPS <targets...>])
# One static library from every .cpp in the listed folders (relative to the calling folder; the
# calling folder itself by default) and their sub-folders. It exports only those folders.
function(zentrik_library)
  cmake_parse_arguments(ARG "" "NAME" "FOLDERS;DEPS" ${ARGN})
  if(NOT ARG_FOLDERS)
    set(ARG_FOLDERS .)
  endif()
  set(sources)
  set(exported)
  foreach(folder ${ARG_FOLDERS})
    get_filename_component(path ${CMAKE_CURRENT_SOURCE_DIR}/${folder} ABSOLUTE)
    file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS ${path}/*.cpp ${path}/*.h)
    list(APPEND sources ${folder_sources})
    file(RELATIVE_PATH from_root ${PROJECT_SOURCE_DIR} ${path})
    list(APPEND exported ${from_root})
  endforeach()
  add_library(${ARG_NAME} STATIC ${sources})
  zentrik_export_folders(${ARG_NAME} ${exported})
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS})
  zentrik_target_options(${ARG_NAME})
endfunction()

# zentrik_tests(NAME <target> [DEPS <targets...>])
# One GoogleTest executable from every .cpp in the calling folder, registered with CTest. Tests see
# the libraries they link and the shared test helpers under tests/.
function(zentrik_tests)
  cmake_parse_arguments(ARG "" "NAME" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${ARG_NAME} ${sources})
  zentrik_export_folders(${ARG_NAME} tests)
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  zentrik_target_options(${ARG_NAME})
  # Parameters are named by each suite's name generator, never by a print of their bytes, so test
  # names stay the same across builds.
  gtest_discover_tests(${ARG_NAME} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES ENVIRONMENT "ZENTRIK_BINARY_DIR=${PROJECT_BINARY_DIR}")
endfunction()

# zentrik_benchmark(NAME <target> [DEPS <targets...>])
# Benchmarks see the libraries they link and the shared helpers under bench/.
function(zentrik_benchmark)
  cmake_parse_arguments(ARG "" "NAME" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${ARG_NAME} ${sources})
  zentrik_export_folders(${ARG_NAME} bench)
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  zentrik_target_options(${ARG_NAME})
endfunction()

# Adds each listed folder that has a CMakeLists.txt, so folders can land one at a time.
function(zentrik_add_folders)
  foreach(folder ${ARGN})
    if(EXISTS ${PROJECT_SOURCE_DIR}/${folder}/CMakeLists.txt)
      add_subdirectory(${PROJECT_SOURCE_DIR}/${folder})
    endif()
  endforeach()
endfunction()
