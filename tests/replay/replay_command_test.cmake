# brimvale-sim's replays as a user makes and checks them: run --record then replay gives the same digest for
# several seeds and maps; a damaged or foreign file, other tables and bad usage give their exit codes and
# messages; lab --replays keeps a replay of every lost battle, and each plays back; records reads a folder.
include(${CMAKE_CURRENT_LIST_DIR}/../sim_command.cmake)

set(dir ${WORK_DIR}/replay-command)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})

# Recorded and played again: the lines of run, the same digest, exit 0.
foreach(case "3;-1;veteran;0.016666668" "77;5;circle;0.02" "0;19;east;0.033" "4242;12;simple;0.0166")
    list(GET case 0 seed)
    list(GET case 1 map)
    list(GET case 2 input)
    list(GET case 3 dt)
    set(file ${dir}/seed${seed}.brimreplay)
    expect_run(0 "digest [0-9a-f]+" run --seed ${seed} --map ${map} --input ${input} --dt ${dt} --seconds 40
               --record ${file})
    set(ran "${last_output}")
    expect_run(0 "digest [0-9a-f]+" replay ${file})
    if(NOT last_output STREQUAL ran)
        message(FATAL_ERROR "replay of seed ${seed} printed\n${last_output}\nbut the run printed\n${ran}")
    endif()
endforeach()

# Cut short, a byte changed, foreign, missing: exit 1 with the cause (coreutils make the broken copies).
set(good ${dir}/seed3.brimreplay)
file(SIZE ${good} size)
math(EXPR kept "${size} - 5")
execute_process(COMMAND sh -c "head -c ${kept} '${good}' > '${dir}/short.brimreplay' && cp '${good}' '${dir}/flipped.brimreplay' && printf '\\377' | dd of='${dir}/flipped.brimreplay' bs=1 seek=150 conv=notrunc status=none"
    RESULT_VARIABLE copied)
if(NOT copied EQUAL 0)
    message(FATAL_ERROR "could not make the broken copies of ${good}")
endif()
expect_run(1 "Unable to play the replay .*: truncated" replay ${dir}/short.brimreplay)
expect_run(1 "Unable to play the replay .*: damaged" replay ${dir}/flipped.brimreplay)
expect_run(1 "Unable to play the replay .*: not a Brimvale replay" replay ${SOURCE_DIR}/assets/balance/hero.tsv)
expect_run(1 "Unable to play the replay .*: it does not exist" replay ${dir}/missing.brimreplay)

# Only regular files are read, and nothing blocks: a folder and a FIFO are refused in one line.
file(MAKE_DIRECTORY ${dir}/folder.brimreplay)
expect_run(1 "Unable to play the replay .*: it is a folder, not a file" replay ${dir}/folder.brimreplay)
file(REMOVE ${dir}/fifo.brimreplay)
execute_process(COMMAND mkfifo ${dir}/fifo.brimreplay RESULT_VARIABLE made)
if(NOT made EQUAL 0)
    message(FATAL_ERROR "could not make a FIFO")
endif()
expect_run(1 "Unable to play the replay .*: it is a FIFO, not a file" replay ${dir}/fifo.brimreplay)

# Figures the header claims are checked: impossible ones are damage, others must be the battle's own.
foreach(case "elapsed;nan;the header's battle time is impossible" "elapsed;inf;the header's battle time is impossible"
             "elapsed;-1;the header's battle time is impossible" "kills;-2147483648;kills or level are impossible"
             "level;0;kills or level are impossible" "elapsed;39.5;the elapsed time differs"
             "kills;100000;the kills differ" "level;77;the level differs")
    list(GET case 0 field)
    list(GET case 1 value)
    list(GET case 2 expected)
    execute_process(COMMAND python3 ${SOURCE_DIR}/tests/replay/tamper_replay.py ${good} ${dir}/tampered.brimreplay
                            ${field} ${value} RESULT_VARIABLE tampered)
    if(NOT tampered EQUAL 0)
        message(FATAL_ERROR "could not tamper with ${good}")
    endif()
    expect_run(1 "${expected}" replay ${dir}/tampered.brimreplay)
endforeach()
expect_run(2 "usage: brimvale-sim" replay)
expect_run(2 "usage: brimvale-sim" replay ${good} ${good})
expect_run(2 "usage: brimvale-sim" replay ${good} --balance)

# Other tables: refused and named; the same tables given with --balance: fine.
file(COPY ${SOURCE_DIR}/assets/balance/ DESTINATION ${dir}/tables)
file(READ ${dir}/tables/hero.tsv hero)
string(REGEX REPLACE "\n(health\t)[0-9]+" "\n\\1777" changed "${hero}")
if(changed STREQUAL hero)
    message(FATAL_ERROR "the test could not change the hero's health in hero.tsv")
endif()
expect_run(0 "digest" replay ${good} --balance ${dir}/tables)
file(WRITE ${dir}/tables/hero.tsv "${changed}")
expect_run(1 "recorded with other balance tables" replay ${good} --balance ${dir}/tables)

# The lab keeps every lost battle, and each plays back.
expect_run(0 "win rate" lab --seeds 1-3 --input idle --seconds 600 --threads 2 --replays ${dir}/lost)
file(GLOB lost ${dir}/lost/defeat-seed*-map*.brimreplay)
list(LENGTH lost count)
if(NOT count EQUAL 3)
    message(FATAL_ERROR "lab --replays kept ${count} replays of 3 lost battles: ${lost}")
endif()
foreach(file ${lost})
    expect_run(0 "outcome defeat" replay ${file})
endforeach()

# The records of a preference folder: every replay that verifies counted on its map; a damaged one, and one
# whose header boasts of a battle it does not replay to, named and not counted.
file(MAKE_DIRECTORY ${dir}/prefs/replays)
file(COPY ${dir}/seed77.brimreplay ${dir}/seed0.brimreplay ${dir}/flipped.brimreplay ${dir}/tampered.brimreplay
     DESTINATION ${dir}/prefs/replays)
expect_run(0 "Not counting '[^']*flipped.brimreplay' in the records: damaged" records --folder ${dir}/prefs)
# Each file is judged once and its verdict kept in the index; without the index it is judged again.
file(REMOVE ${dir}/prefs/replays/.records-index)
expect_run(0 "Not counting '[^']*tampered.brimreplay' in the records: the level differs" records --folder ${dir}/prefs)
execute_process(COMMAND ${SIM} records --folder ${dir}/prefs OUTPUT_VARIABLE last_output ERROR_VARIABLE judged)
if(NOT judged STREQUAL "")
    message(FATAL_ERROR "records judged the folder's files again:\n${judged}")
endif()
if(NOT last_output MATCHES "^map\tbattles\tvictories\tlongest\tfastest\tkills\n" OR
   NOT last_output MATCHES "\n5\t1\t0\t00:40\t-\t[0-9]+\n" OR NOT last_output MATCHES "\n19\t1\t0\t00:40\t-\t[0-9]+\n" OR
   NOT last_output MATCHES "\n0\t0\t0\t-\t-\t-\n")
    message(FATAL_ERROR "records printed\n${last_output}")
endif()
expect_run(0 "\n0\t0\t0\t-\t-\t-\n" records --folder ${dir}/nowhere)
expect_run(2 "usage: brimvale-sim" records --folder)
expect_run(2 "usage: brimvale-sim" records ${dir}/prefs)
