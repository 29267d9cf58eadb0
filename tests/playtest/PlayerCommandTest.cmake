# Runs `playtest player` on a save that the game wrote, on a damaged save and on refused input, and checks the
# printed record and the exit codes. PLAYTEST is the program, WORK a folder of this test's own.

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/fresh ${WORK}/damaged)

function(run_player data expected_code out_var)
    execute_process(COMMAND ${PLAYTEST} player --data-dir ${data}
        RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT code EQUAL expected_code)
        message(FATAL_ERROR "playtest player on ${data} exited ${code}, not ${expected_code}\n${out}\n${err}")
    endif()
    set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

# The first start writes a new player, and the second reads back exactly that record.
run_player(${WORK}/fresh 0 first)
if(NOT EXISTS ${WORK}/fresh/velloran.player)
    message(FATAL_ERROR "no save file was written")
endif()
string(JSON coins GET "${first}" m_gamePoints)
string(JSON opened GET "${first}" m_firstOpen)
string(JSON quest GET "${first}" m_dqDayOfWeek)
if(NOT coins EQUAL 300 OR NOT opened MATCHES "^[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$" OR NOT quest EQUAL -1)
    message(FATAL_ERROR "not a new player's record:\n${first}")
endif()
run_player(${WORK}/fresh 0 second)
if(NOT first STREQUAL second)
    message(FATAL_ERROR "the record did not load back as it was saved:\n${first}\n${second}")
endif()

# A damaged save is a finding: its bytes are kept aside and a new player takes its place.
file(WRITE ${WORK}/damaged/velloran.player "not a save file")
run_player(${WORK}/damaged 1 recovered)
string(JSON coins GET "${recovered}" m_gamePoints)
file(READ ${WORK}/damaged/velloran.player.damaged-1 kept)
if(NOT coins EQUAL 300 OR NOT kept STREQUAL "not a save file")
    message(FATAL_ERROR "the damaged save was not kept aside:\n${recovered}")
endif()

# Input that it refuses.
foreach(arguments "player;--data-di;x" "player;--data-dir" "nonsense" "player;--data-dir;${WORK}/damaged/velloran.player")
    execute_process(COMMAND ${PLAYTEST} ${arguments} RESULT_VARIABLE code OUTPUT_QUIET ERROR_QUIET)
    if(NOT code EQUAL 2)
        message(FATAL_ERROR "playtest ${arguments} exited ${code}, not 2")
    endif()
endforeach()

# Without a data folder it uses a fresh one of its own.
execute_process(COMMAND ${PLAYTEST} player RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_QUIET)
string(JSON coins GET "${out}" m_gamePoints)
if(NOT code EQUAL 0 OR NOT coins EQUAL 300)
    message(FATAL_ERROR "playtest player without a data folder exited ${code}:\n${out}")
endif()
file(REMOVE_RECURSE ${WORK})
