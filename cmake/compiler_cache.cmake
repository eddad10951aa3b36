# Compiles through ccache when the machine has it (scripts/packages.sh installs it), so that a build
# takes from the cache what any earlier build compiled the same way: a second build folder, a fresh
# clone, the Debian package's build from its copy of the sources. Without ccache, or with
# -DKELVARA_CCACHE=OFF, the compiler runs as it is; a launcher set by hand is kept.
#
# The objects are shared between folders: ccache is given the source folder as its base, so the
# paths it compiles with are relative to it, and the debug information names the source folder ".",
# so that an object made in one clone is the object another clone would make (ccache then leaves the
# working folder out of what it compares).
option(KELVARA_CCACHE "Compile through ccache when it is installed" ON)
if(KELVARA_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    find_program(KELVARA_CCACHE_PROGRAM ccache)
    find_program(KELVARA_ENV_PROGRAM env)
    if(KELVARA_CCACHE_PROGRAM AND KELVARA_ENV_PROGRAM)
        set(CMAKE_CXX_COMPILER_LAUNCHER ${KELVARA_ENV_PROGRAM} CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
                                        ${KELVARA_CCACHE_PROGRAM})
        add_compile_options(-fdebug-prefix-map=${CMAKE_SOURCE_DIR}=.)
    endif()
endif()
