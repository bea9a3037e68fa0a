# The installer's round trip runs the real program.
if(TARGET test_install AND TARGET install_program)
  add_dependencies(test_install install_program)
endif()
