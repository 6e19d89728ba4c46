# SPDX-License-Identifier: MIT
# The hardening that Debian builds its packages with, for every target: checked string and
# memory functions, a stack protector, a position-independent executable whose relocations are
# all resolved and read-only before main starts. And builds that do not depend on their folder:
# the source and build paths in the debug information and in __FILE__ are written relative.
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong)
add_link_options(LINKER:-z,relro LINKER:-z,now)
# _FORTIFY_SOURCE needs the optimiser, and AddressSanitizer checks those functions itself.
if(NOT EMOCONV_SANITIZE)
  add_compile_options($<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE>
                      $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
endif()

add_compile_options(-ffile-prefix-map=${PROJECT_BINARY_DIR}=build
                    -ffile-prefix-map=${PROJECT_SOURCE_DIR}=.)
