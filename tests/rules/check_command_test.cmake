# Runs brimvale-sim check-balance and check-names as a user would and checks their output and exit codes.
# cmake -DSIM=path/to/brimvale-sim -DSOURCE_DIR=... -DWORK_DIR=... -P check_command_test.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../sim_command.cmake)

set(folder ${WORK_DIR}/check-command-balance)
file(REMOVE_RECURSE ${folder})
file(COPY ${SOURCE_DIR}/assets/balance/ DESTINATION ${folder})

expect_run(0 "^balance ok$" check-balance ${folder})
expect_run(0 "^names ok: [0-9]+ pairs$" check-names ${SOURCE_DIR}/assets/data/hero-names.tsv)

file(READ ${folder}/hero.tsv hero)
string(REPLACE "\ndamage\t20\n" "\ndamage\t0\n" broken "${hero}")
file(WRITE ${folder}/hero.tsv "${broken}")
expect_run(1 "^hero.tsv:3: damage: expected a finite number in \\[0.001000, 100000.000000\\]$"
    check-balance ${folder})

file(REMOVE ${folder}/spawns.tsv)
expect_run(1 "^file_size: .*spawns.tsv\"$" check-balance ${folder})

file(WRITE ${folder}/names.tsv "name_en\tname_ru\n")
expect_run(1 "names.tsv:1: hero names table must contain a header and at least one name pair$"
    check-names ${folder}/names.tsv)

expect_run(2 "usage: brimvale-sim" check-balance)
expect_run(2 "usage: brimvale-sim" check-names a b)
file(REMOVE_RECURSE ${folder})
