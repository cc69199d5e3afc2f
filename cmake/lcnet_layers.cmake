# The layers of src/, one static library each (lcnet_core, lcnet_platform, ...), linked only to
# the layers below it. Both the program's build and the fuzz build (fuzz/CMakeLists.txt)
# include this file, so a layer is made of the same sources in both.
#
# Set before including it:
#   LCNET_ROOT    the folder holding src/
#   LCNET_LAYERS  the layers to define, every one when unset (the fuzz build takes core and
#                 model only, which need neither the terminal nor PNG libraries)
# It defines the libraries lcnet_<layer>, and LCNET_DOUBLE_SOURCES and LCNET_DOUBLE_LAYERS: the
# test doubles (scripted_*.cpp, test_*.cpp), kept out of the layers for the tests to link, and
# the layer libraries they need.
#
# Every .cpp below src/<layer>/, sub-folders included, joins its layer, except tests
# (*_test.cpp), benchmarks (*_bench.cpp), fuzz targets (*_fuzz.cpp), the test doubles and
# src/app/main.cpp, the program's own.

include(GNUInstallDirs)

set(LCNET_LAYER_ORDER core platform model ui screens app)
set(LCNET_LAYER_BELOW_core)
set(LCNET_LAYER_BELOW_platform core)
set(LCNET_LAYER_BELOW_model core)
set(LCNET_LAYER_BELOW_ui core platform)
set(LCNET_LAYER_BELOW_screens core platform model ui)
set(LCNET_LAYER_BELOW_app core platform model ui screens)
if(NOT DEFINED LCNET_LAYERS)
  set(LCNET_LAYERS ${LCNET_LAYER_ORDER})
endif()

# A folder of src/ is a layer; one left out here would be left out of every library.
file(GLOB lcnet_src_entries LIST_DIRECTORIES true ${LCNET_ROOT}/src/*)
foreach(entry ${lcnet_src_entries})
  get_filename_component(folder ${entry} NAME)
  if(IS_DIRECTORY ${entry} AND NOT folder IN_LIST LCNET_LAYER_ORDER)
    message(FATAL_ERROR "src/${folder} is no layer: give it its place and the layers below it "
                        "in cmake/lcnet_layers.cmake (and in tests/tree/include_layers_test.cpp)")
  endif()
endforeach()

set(LCNET_DOUBLE_SOURCES)
set(LCNET_DOUBLE_LAYERS)
foreach(layer ${LCNET_LAYER_ORDER})
  if(NOT layer IN_LIST LCNET_LAYERS)
    continue()
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${LCNET_ROOT}/src/${layer}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "(_test|_bench|_fuzz)\\.cpp$")
  list(FILTER sources EXCLUDE REGEX "/src/app/main\\.cpp$")
  set(doubles ${sources})
  list(FILTER doubles INCLUDE REGEX "/(scripted|test)_[^/]*\\.cpp$")
  list(FILTER sources EXCLUDE REGEX "/(scripted|test)_[^/]*\\.cpp$")

  add_library(lcnet_${layer} STATIC ${sources})
  target_include_directories(lcnet_${layer} PUBLIC ${LCNET_ROOT}/src)
  foreach(below ${LCNET_LAYER_BELOW_${layer}})
    if(NOT below IN_LIST LCNET_LAYERS)
      message(FATAL_ERROR "The layer ${layer} needs the layer ${below}: add it to LCNET_LAYERS")
    endif()
    target_link_libraries(lcnet_${layer} PUBLIC lcnet_${below})
  endforeach()
  if(doubles)
    list(APPEND LCNET_DOUBLE_SOURCES ${doubles})
    list(APPEND LCNET_DOUBLE_LAYERS lcnet_${layer})
  endif()
endforeach()

if(TARGET lcnet_platform)
  set(CURSES_NEED_WIDE TRUE)
  set(CURSES_NEED_NCURSES TRUE)
  find_package(Curses REQUIRED)
  find_package(PNG REQUIRED)
  target_include_directories(lcnet_platform PUBLIC ${CURSES_INCLUDE_DIRS})
  target_link_libraries(lcnet_platform PUBLIC ${CURSES_LIBRARIES} PNG::PNG)
  # The stroked font of the printed page is looked for here last (after the start directory
  # and the program's own directory).
  target_compile_definitions(lcnet_platform PRIVATE
    LCNET_SHARE_DIR="${CMAKE_INSTALL_FULL_DATADIR}/lcnet")
endif()
if(TARGET lcnet_app)
  target_compile_definitions(lcnet_app PUBLIC LCNET_VERSION="${PROJECT_VERSION}")
endif()

# A static library is never linked on its own, so a call from a layer into one above it would
# only surface in a program that links both. Each check links the whole of one layer with the
# layers below it and nothing else: a call that reaches above fails the build with an
# undefined reference.
function(lcnet_add_layer_link_checks)
  set(main ${CMAKE_BINARY_DIR}/lcnet_layer_check_main.cpp)
  file(GENERATE OUTPUT ${main} CONTENT "int main() { return 0; }\n")
  foreach(layer ${LCNET_LAYERS})
    add_executable(lcnet_${layer}_link_check ${main})
    target_link_libraries(lcnet_${layer}_link_check PRIVATE
      -Wl,--whole-archive $<TARGET_FILE:lcnet_${layer}> -Wl,--no-whole-archive lcnet_${layer})
  endforeach()
endfunction()
