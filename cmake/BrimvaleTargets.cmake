# Helpers shared by every folder's CMakeLists.

# Our own code builds with every warning as an error; third-party headers come in as SYSTEM.
function(brimvale_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# brimvale_library(name [LIBS ...]): a static library of every .cpp in the current folder (sub-folders not
# included), with the source root as its include root, so headers are included as "battle/sim/battle.h".
function(brimvale_library name)
    cmake_parse_arguments(L "" "" "LIBS;PRIVATE_LIBS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
        target_link_libraries(${name} PUBLIC ${L_LIBS} PRIVATE ${L_PRIVATE_LIBS})
        brimvale_warnings(${name})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${L_LIBS})
    endif()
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
    gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "${env}" LABELS "${T_LABELS}")
endfunction()

# Every *_test.cpp in the current folder becomes one test executable linked with the given libraries.
function(brimvale_folder_tests prefix)
    cmake_parse_arguments(F "" "" "LIBS;ENVIRONMENT" ${ARGN})
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
    foreach(test ${tests})
        get_filename_component(stem ${test} NAME_WE)
        brimvale_add_test(NAME ${prefix}_${stem} SOURCES ${test} LIBS ${F_LIBS} ENVIRONMENT ${F_ENVIRONMENT})
    endforeach()
endfunction()
