# The compiler warnings every build shows, and how a build is failed on one.
# Included right after project(): the launcher must be set before the first target.
add_compile_options(-Wall -Wextra)

# Every compile goes through cmake/keep-warnings, which keeps what the compiler printed
# beside the object; cmake/check-warnings fails a build folder that has any (scripts/build,
# fuzz/run and scripts/sanitize call it under KESTROW_WARNINGS_AS_ERRORS=1). A compiler
# flag such as -Werror would change every compile command, so switching it on or off
# would rebuild every object. A launcher given on the command line (ccache) runs inside.
# cmake/check-warnings finds every object of the folder in compile_commands.json.
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_CURRENT_LIST_DIR}/keep-warnings ${CMAKE_C_COMPILER_LAUNCHER})
set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_CURRENT_LIST_DIR}/keep-warnings ${CMAKE_CXX_COMPILER_LAUNCHER})
