# What cmake --install installs: the five libraries (shared, with their soname, and static), the
# headers and Fortran include files, the data folder, the reference and the examples, two
# pkg-config files per library (NAME and NAME_static) and the CMake package Plakor
# (find_package(Plakor): Plakor::c, Plakor::c_static, ...). Included by the top-level
# CMakeLists.txt once the libraries exist.

include(CMakePackageConfigHelpers)

# The libraries, four entries each: the shared target (and pkg-config name), its static twin, the
# name of the imported targets (Plakor::NAME, Plakor::NAME_static), what it is.
set(plk_rows
  plakorc   plakor_static_s   c   "C interface, single precision (plakor.h)"
  plakorc_d plakor_static_d   c_d "C interface, double precision (plakor_d.h)"
  plakorcpp plakor_static_cpp cpp "C++ class Plakor, double precision (Plakor.hpp)"
  plakorf   plakor_static_f   f   "Fortran 90 interface, REAL of 4 bytes (plakor.inc)"
  plakorf_d plakor_static_fd  f_d "Fortran 90 interface, REAL of 8 bytes (plakor_d.inc)")
list(LENGTH plk_rows plk_n)
math(EXPR plk_last "${plk_n} / 4 - 1")
# The entries of library I of plk_rows: shared, static, export, description.
macro(plk_row i)
  math(EXPR plk_at "${i} * 4")
  list(SUBLIST plk_rows ${plk_at} 4 plk_row_entries)
  list(GET plk_row_entries 0 shared)
  list(GET plk_row_entries 1 static)
  list(GET plk_row_entries 2 export)
  list(GET plk_row_entries 3 description)
endmacro()

set(plk_installed "")
foreach(i RANGE 0 ${plk_last})
  plk_row(${i})
  set_target_properties(${shared} PROPERTIES EXPORT_NAME ${export})
  set_target_properties(${static} PROPERTIES EXPORT_NAME ${export}_static)
  # The same names in a project that builds the library as its subproject.
  add_library(Plakor::${export} ALIAS ${shared})
  add_library(Plakor::${export}_static ALIAS ${static})
  target_include_directories(${shared} INTERFACE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  target_include_directories(${static} INTERFACE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  list(APPEND plk_installed ${shared} ${static})
endforeach()

install(TARGETS ${plk_installed} EXPORT PlakorTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT development
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
# cmake --install --strip strips the shared libraries and the programs but leaves the static
# libraries as they are: their debugging information goes here (--strip-debug keeps the symbols
# that a link needs).
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  set(plk_libdir "${CMAKE_INSTALL_LIBDIR}")
else()
  set(plk_libdir "\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}")
endif()
foreach(i RANGE 0 ${plk_last})
  plk_row(${i})
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-debug \"\$ENV{DESTDIR}${plk_libdir}/lib${shared}.a\"
                      RESULT_VARIABLE plk_stripped)
      if(NOT plk_stripped EQUAL 0)
        message(FATAL_ERROR \"${CMAKE_STRIP} could not strip lib${shared}.a\")
      endif()
    endif()" COMPONENT development)
endforeach()
install(FILES ${GEN}/include/plakor.h ${GEN}/include/plakor_d.h ${GEN}/include/Plakor.hpp
              ${GEN}/include/plakor.inc ${GEN}/include/plakor_d.inc
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT development)
# The data folder without the usage log that runs against the source tree may have left in it.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${PLK_DATA_INSTALL_DIR} COMPONENT data
        PATTERN plakor.log EXCLUDE)
# The libraries look for the data folder where they were configured to: an install elsewhere (cmake
# --install --prefix, or a subproject's build) says where they look and how to point them at it.
install(CODE "
  set(plk_data \"${PLK_DATA_INSTALL_DIR}\")
  if(NOT IS_ABSOLUTE \"\${plk_data}\")
    set(plk_data \"\${CMAKE_INSTALL_PREFIX}/\${plk_data}\")
  endif()
  if(NOT plk_data STREQUAL \"${PLK_DATA_FOLDER}\")
    message(NOTICE \"Plakor: the libraries look for their data folder in ${PLK_DATA_FOLDER}; \"
                   \"PLAKOR=\${plk_data} points them at the one installed here.\")
  endif()" COMPONENT data)
install(FILES ${PLK_REFERENCE} DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT development)
# The examples that use only the public interface, with a CMakeLists.txt that builds them against
# the installed package (the font and map sheets walk the internals and stay in the source tree).
set(PLK_EXAMPLES_DIR ${CMAKE_INSTALL_DOCDIR}/examples)
install(FILES ${PROJECT_SOURCE_DIR}/cmake/examples/CMakeLists.txt ${PROJECT_SOURCE_DIR}/examples/demo.c
              ${PROJECT_SOURCE_DIR}/examples/pick_points.c ${PROJECT_SOURCE_DIR}/examples/dialog.c
              ${PROJECT_SOURCE_DIR}/examples/draw_dialog.c ${PROJECT_SOURCE_DIR}/examples/dialog.F90
        DESTINATION ${PLK_EXAMPLES_DIR} COMPONENT examples)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/contour DESTINATION ${PLK_EXAMPLES_DIR} COMPONENT examples)
install(FILES ${PROJECT_SOURCE_DIR}/examples/data/galaxy.fits DESTINATION ${PLK_EXAMPLES_DIR}/data
        COMPONENT examples)

# ---- what a static link needs besides the library ---------------------------------------------

# The linker flags of the link items ITEMS (names, files, flags and imported targets), appended
# to the variable OUT: a file /x/liby.so or liby.a is -ly, an imported target the flags of its
# file and of what it links.
function(plk_link_flags out)
  set(flags ${${out}})
  foreach(item ${ARGN})
    if(item MATCHES "^\\$<LINK_ONLY:(.*)>$")
      set(item "${CMAKE_MATCH_1}")
    endif()
    if(TARGET ${item})
      get_target_property(type ${item} TYPE)
      get_target_property(file ${item} IMPORTED_LOCATION)
      if(NOT file)
        get_target_property(configs ${item} IMPORTED_CONFIGURATIONS)
        foreach(c ${configs})
          get_target_property(file ${item} IMPORTED_LOCATION_${c})
          if(file)
            break()
          endif()
        endforeach()
      endif()
      get_target_property(name ${item} IMPORTED_LIBNAME)
      if(file)
        plk_link_flags(flags ${file})
      elseif(name)
        plk_link_flags(flags ${name})
      endif()
      get_target_property(more ${item} INTERFACE_LINK_LIBRARIES)
      if(more)
        plk_link_flags(flags ${more})
      endif()
    elseif(item MATCHES "^-")
      list(APPEND flags ${item})
    elseif(item MATCHES "^(.*/)?lib([^/]+)\\.(so|a)(\\.[0-9.]+)?$")
      list(APPEND flags -l${CMAKE_MATCH_2})
    elseif(item MATCHES "^[A-Za-z0-9_.+-]+$")
      list(APPEND flags -l${item})
    else()
      message(FATAL_ERROR "Plakor links ${item}, which no linker flag of the installed files can name")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES flags)
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

# Run once the whole project is read, so that whatever the libraries link by then is taken: the
# libraries of each shared library's link, and the C++ runtime, which a C or Fortran linker does
# not add by itself. The installed static targets link them by these flags, and each pkg-config
# file gives them as its Libs.private.
function(plk_write_link_files)
  set(runtime ${CMAKE_CXX_IMPLICIT_LINK_LIBRARIES})
  list(REMOVE_ITEM runtime ${CMAKE_C_IMPLICIT_LINK_LIBRARIES})
  foreach(i RANGE 0 ${plk_last})
    plk_row(${i})
    get_target_property(links ${shared} LINK_LIBRARIES)
    set(flags "")
    plk_link_flags(flags ${links} ${runtime})
    target_link_libraries(${static} INTERFACE "$<INSTALL_INTERFACE:${flags}>")
    string(REPLACE ";" " " flags "${flags}")
    # NAME.pc links the shared library (and lists the rest of a static link as Libs.private, for
    # pkg-config --static); NAME_static.pc links the static library whichever is beside it.
    set(PLK_PC_DESCRIPTION "Plakor scientific plotting library: ${description}")
    set(PLK_PC_NAME ${shared})
    set(PLK_PC_LIBS "-L\${libdir} -l${shared}")
    set(PLK_PC_LIBS_PRIVATE "${flags}")
    configure_file(${PROJECT_SOURCE_DIR}/cmake/plakor.pc.in ${PROJECT_BINARY_DIR}/pkgconfig/${shared}.pc @ONLY)
    set(PLK_PC_NAME ${shared}_static)
    set(PLK_PC_DESCRIPTION "${PLK_PC_DESCRIPTION}, static")
    set(PLK_PC_LIBS "\${libdir}/lib${shared}.a ${flags}")
    set(PLK_PC_LIBS_PRIVATE "")
    configure_file(${PROJECT_SOURCE_DIR}/cmake/plakor.pc.in ${PROJECT_BINARY_DIR}/pkgconfig/${shared}_static.pc @ONLY)
  endforeach()
endfunction()
cmake_language(DEFER CALL plk_write_link_files)

# The pkg-config files find the prefix from where they lie, so that an install with --prefix (or a
# moved one) still names its own libraries and headers.
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  set(PLK_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
  file(RELATIVE_PATH plk_pc_up "/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/")
  string(REGEX REPLACE "/$" "" plk_pc_up "${plk_pc_up}")
  set(PLK_PC_PREFIX "\${pcfiledir}/${plk_pc_up}")
endif()
foreach(dir LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
    set(PLK_PC_${dir} "${CMAKE_INSTALL_${dir}}")
  else()
    set(PLK_PC_${dir} "\${prefix}/${CMAKE_INSTALL_${dir}}")
  endif()
endforeach()
install(DIRECTORY ${PROJECT_BINARY_DIR}/pkgconfig/ DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
        COMPONENT development FILES_MATCHING PATTERN "*.pc")

# ---- the CMake package -------------------------------------------------------------------------

set(PLK_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Plakor)
install(EXPORT PlakorTargets NAMESPACE Plakor:: DESTINATION ${PLK_CMAKE_DIR} COMPONENT development)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/PlakorConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/PlakorConfig.cmake INSTALL_DESTINATION ${PLK_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/PlakorConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/PlakorConfig.cmake ${PROJECT_BINARY_DIR}/PlakorConfigVersion.cmake
        DESTINATION ${PLK_CMAKE_DIR} COMPONENT development)
