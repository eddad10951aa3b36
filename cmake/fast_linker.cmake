# Links with lld when the compiler can (clang's linker, installed with it): it links the test
# programs three times as fast as the GNU linker (0.27 s against 0.83 s for the unit tests of an
# optimised build), with the same result. Another linker, or -DKELVARA_LINKER=default for the
# compiler's own, can be named. emscripten links with its own wasm-ld.
set(KELVARA_LINKER lld CACHE STRING "The linker given to -fuse-ld (default: the compiler's own)")
if(NOT KELVARA_LINKER STREQUAL "default" AND NOT WIN32 AND NOT EMSCRIPTEN)
    include(CheckLinkerFlag)
    check_linker_flag(CXX -fuse-ld=${KELVARA_LINKER} KELVARA_LINKER_${KELVARA_LINKER}_WORKS)
    if(KELVARA_LINKER_${KELVARA_LINKER}_WORKS)
        add_link_options(-fuse-ld=${KELVARA_LINKER})
    endif()
endif()
