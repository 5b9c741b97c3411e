# Runs brimvale-sim lab and --help as a user would: reproducible CSV whatever the number of threads, rows
# that replay with run, the loader's message for a broken folder, usage errors.
# cmake -DSIM=path/to/brimvale-sim -DSOURCE_DIR=... -DWORK_DIR=... -P lab_command_test.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../sim_command.cmake)

set(dir ${WORK_DIR}/lab-command)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})

execute_process(COMMAND ${SIM} --help RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT out MATCHES "^usage: brimvale-sim" OR NOT out MATCHES "lab \\[--seeds A-B\\]")
    message(FATAL_ERROR "brimvale-sim --help: exit code ${code}, output\n${out}${err}")
endif()

# The same seeds on one, two and three threads, and once more on two: the same bytes every time.
set(lab lab --seeds 1-4 --seconds 30)
expect_run(0 "4 battles: seeds 1-4, input veteran, tables built-in" ${lab} --threads 1 --csv ${dir}/one.csv)
expect_run(0 "win rate" ${lab} --threads 2 --csv ${dir}/two.csv --plot ${dir}/lab.png)
expect_run(0 "win rate" ${lab} --threads 3 --csv ${dir}/three.csv)
expect_run(0 "win rate" ${lab} --threads 2 --csv ${dir}/again.csv)
file(READ ${dir}/one.csv one)
foreach(other two three again)
    file(READ ${dir}/${other}.csv text)
    if(NOT text STREQUAL one)
        message(FATAL_ERROR "lab CSV on ${other} differs from one thread:\n${one}\n---\n${text}")
    endif()
endforeach()
if(NOT one MATCHES "^seed,map,outcome,time,wave,level,kills,digest,tables\n")
    message(FATAL_ERROR "lab CSV header:\n${one}")
endif()
file(STRINGS ${dir}/one.csv rows)
list(LENGTH rows count)
if(NOT count EQUAL 5)
    message(FATAL_ERROR "lab CSV has ${count} lines, expected a header and 4 rows:\n${one}")
endif()
file(SIZE ${dir}/lab.png plot_size)
if(plot_size LESS 2000)
    message(FATAL_ERROR "lab plot is only ${plot_size} bytes")
endif()

# A row replays with run to the same digest.
list(GET rows 3 row)
string(REPLACE "," ";" fields "${row}")
list(GET fields 0 seed)
list(GET fields 1 map)
list(GET fields 7 digest)
expect_run(0 "digest ${digest}" run --seed ${seed} --map ${map} --input veteran --seconds 30)

# A broken folder: the loader's message and exit 1, whether given as --balance or --compare.
set(folder ${dir}/broken)
file(COPY ${SOURCE_DIR}/assets/balance/ DESTINATION ${folder})
file(READ ${folder}/hero.tsv hero)
string(REPLACE "\ndamage\t20\n" "\ndamage\t0\n" broken "${hero}")
file(WRITE ${folder}/hero.tsv "${broken}")
set(message "hero.tsv:3: damage: expected a finite number in \\[0.001000, 100000.000000\\]$")
expect_run(1 "${message}" check-balance ${folder})
expect_run(1 "^Unable to load battle balance: ${message}" lab --seeds 1-2 --seconds 1 --balance ${folder})
expect_run(1 "^Unable to load battle balance: ${message}" lab --seeds 1-2 --seconds 1 --compare ${folder})

# The built-in tables against a copy of themselves: nothing changes.
file(COPY ${SOURCE_DIR}/assets/balance/ DESTINATION ${dir}/copy)
expect_run(0 "seeds won only with [^\n]*copy 0, only with built-in 0\nthe hero lasted longer on 0 seeds, shorter on 0, the same on 2"
    lab --seeds 1-2 --seconds 20 --compare ${dir}/copy)

expect_run(2 "usage: brimvale-sim" lab --seeds 5-1)
expect_run(2 "usage: brimvale-sim" lab --threads 0)
expect_run(2 "usage: brimvale-sim" lab --input nobody)
expect_run(2 "usage: brimvale-sim" lab --seeds)
file(REMOVE_RECURSE ${dir})
