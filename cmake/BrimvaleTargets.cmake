# Helpers shared by every folder's CMakeLists.

# Our own code builds with every warning as an error; third-party headers come in as SYSTEM.
function(brimvale_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# brimvale_add_test(NAME name SOURCES a.cpp b.cpp LIBS lib1 lib2 [ENVIRONMENT VAR=value ...] [LABELS l])
# One GoogleTest executable; its cases are discovered when ctest runs, not at build time.
function(brimvale_add_test)
    cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;ENVIRONMENT;LABELS" ${ARGN})
    find_package(GTest REQUIRED)
    include(GoogleTest)
    add_executable(${T_NAME} ${T_SOURCES})
    set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
    target_compile_definitions(${T_NAME} PRIVATE
        BRIMVALE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
        BRIMVALE_BINARY_DIR="${CMAKE_BINARY_DIR}")
    brimvale_warnings(${T_NAME})
    set(env SDL_AUDIODRIVER=dummy SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS=1
        XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-home ${T_ENVIRONMENT})
    gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT "${env}" LABELS "${T_LABELS}")
endfunction()
