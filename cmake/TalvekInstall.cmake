# Where an installed copy puts its files, after the freedesktop and Debian conventions, all under
# the install prefix (DESTDIR honoured): the programs in games/, the engine library in a private
# folder of the package, the game's data in share/games/<package>/, desktop entry, icons and
# metainfo in share/. The programs find both the library and the data relative to themselves, so
# an installed tree works wherever it is copied.
include(GNUInstallDirs)

set(TALVEK_PACKAGE_NAME storm-reach)
set(TALVEK_APP_ID org.stormreach.StormReach)

set(TALVEK_INSTALL_PROGRAMDIR games CACHE STRING "The programs, relative to the prefix")
set(TALVEK_INSTALL_GAMEDATADIR ${CMAKE_INSTALL_DATAROOTDIR}/games/${TALVEK_PACKAGE_NAME}
    CACHE STRING "The game's data folder, relative to the prefix")
# A private library goes in a folder of the package under the multiarch folder, as Debian keeps
# them (not searched by the loader, so no ldconfig).
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(private_libdir lib/${CMAKE_LIBRARY_ARCHITECTURE}/${TALVEK_PACKAGE_NAME})
else()
  set(private_libdir ${CMAKE_INSTALL_LIBDIR}/${TALVEK_PACKAGE_NAME})
endif()
set(TALVEK_INSTALL_PRIVATELIBDIR ${private_libdir}
    CACHE STRING "The engine library (private to the package), relative to the prefix")
set(TALVEK_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/${TALVEK_PACKAGE_NAME})

foreach(dir PROGRAMDIR GAMEDATADIR PRIVATELIBDIR)
  if(IS_ABSOLUTE "${TALVEK_INSTALL_${dir}}")
    message(FATAL_ERROR "TALVEK_INSTALL_${dir} must be relative to the prefix, not \"${TALVEK_INSTALL_${dir}}\"")
  endif()
endforeach()

# The data folder and the library as seen from an installed program.
file(RELATIVE_PATH TALVEK_INSTALLED_DATA_FROM_PROGRAMS
     /prefix/${TALVEK_INSTALL_PROGRAMDIR} /prefix/${TALVEK_INSTALL_GAMEDATADIR})
file(RELATIVE_PATH TALVEK_INSTALLED_LIBS_FROM_PROGRAMS
     /prefix/${TALVEK_INSTALL_PROGRAMDIR} /prefix/${TALVEK_INSTALL_PRIVATELIBDIR})

# talvek_install_program(<target>...): installs each program into the programs folder; an
# installed program finds the engine library in the package's private folder.
function(talvek_install_program)
  foreach(target ${ARGN})
    set_property(TARGET ${target} PROPERTY INSTALL_RPATH "$ORIGIN/${TALVEK_INSTALLED_LIBS_FROM_PROGRAMS}")
    install(TARGETS ${target} RUNTIME DESTINATION ${TALVEK_INSTALL_PROGRAMDIR})
  endforeach()
endfunction()

# Installing (and packaging) builds only what is installed, not the tests and benchmarks: the
# make targets build the game first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)
