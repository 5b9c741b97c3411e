# Helpers shared by every folder's CMakeLists.

# Our own code builds with every warning; with BRIMVALE_WERROR (on for our development and CI) each is an error.
# Third-party headers come in as SYSTEM.
function(brimvale_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra $<$<BOOL:${BRIMVALE_WERROR}>:-Werror>)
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

# brimvale_add_test(NAME name SOURCES a.cpp b.cpp LIBS lib1 lib2 [LABELS l])
# One GoogleTest executable; its cases are discovered when ctest runs, not at build time.
function(brimvale_add_test)
    cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
    find_package(GTest REQUIRED)
    include(GoogleTest)
    add_executable(${T_NAME} ${T_SOURCES})
    set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
    target_compile_definitions(${T_NAME} PRIVATE
        BRIMVALE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
        BRIMVALE_BINARY_DIR="${CMAKE_BINARY_DIR}")
    brimvale_warnings(${T_NAME})
    # Headless drivers and a private preference folder come from tests/test_environment.cpp, linked into
    # every test. Only the first entry of an ENVIRONMENT list survives test discovery, so extra variables
    # for a test go in its own code.
    target_sources(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests/test_environment.cpp)
    gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        PROPERTIES LABELS "${T_LABELS}")
endfunction()

# brimvale_sim_command_test(name script [ENVIRONMENT var=value]): runs the cmake script `script` of the current
# folder as a test of brimvale-sim used as a user uses it. The script gets SIM (the program), SOURCE_DIR and
# WORK_DIR (a scratch folder in the build tree); tests/sim_command.cmake gives it expect_run.
function(brimvale_sim_command_test name script)
    cmake_parse_arguments(C "" "ENVIRONMENT" "" ${ARGN})
    if(NOT TARGET brimvale-sim)
        return()
    endif()
    add_test(NAME ${name}
        COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:brimvale-sim> -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
                -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR} -P ${CMAKE_CURRENT_SOURCE_DIR}/${script})
    if(C_ENVIRONMENT)
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "${C_ENVIRONMENT}")
    endif()
endfunction()

# Every *_test.cpp in the current folder becomes one test executable linked with the given libraries.
function(brimvale_folder_tests prefix)
    cmake_parse_arguments(F "" "" "LIBS" ${ARGN})
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
    foreach(test ${tests})
        get_filename_component(stem ${test} NAME_WE)
        brimvale_add_test(NAME ${prefix}_${stem} SOURCES ${test} LIBS ${F_LIBS})
    endforeach()
endfunction()

# brimvale_generated_assets(target generator COMMENT text [ARGS ...] [DEPENDS ...]): runs `generator` with the
# asset folder and ARGS as one step of brimvale_assets. The generator writes many files it alone knows of, so a
# stamp, named after the calling rules file, stands for them all and makes an unchanged generator cost nothing
# on rebuild.
function(brimvale_generated_assets target generator)
    cmake_parse_arguments(G "" "COMMENT" "ARGS;DEPENDS" ${ARGN})
    get_filename_component(rules ${CMAKE_CURRENT_LIST_FILE} NAME_WE)
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${rules}.stamp)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${generator} ${BRIMVALE_ASSET_DIR} ${G_ARGS}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${generator} ${G_DEPENDS}
        COMMENT "${G_COMMENT}" VERBATIM)
    add_custom_target(${target} DEPENDS ${stamp})
    add_dependencies(brimvale_assets ${target})
endfunction()
