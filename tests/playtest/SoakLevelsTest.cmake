# Builds each small level of levels/ and lets both bots play it: no game may get stuck, log an error or leave a
# board at rest that breaks a rule. PLAYTEST and LEVELS are the programs, SOURCE this folder, WORK a folder of this
# test's own, GAMES the games per bot.

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(GLOB sketches ${SOURCE}/levels/*.txt)
foreach(sketch IN LISTS sketches)
    cmake_path(GET sketch STEM name)
    set(level ${WORK}/${name}.json)
    execute_process(COMMAND ${LEVELS} --mode Level ${sketch} ${level} RESULT_VARIABLE code ERROR_VARIABLE err)
    if(NOT code EQUAL 0)
        message(FATAL_ERROR "the level ${name} does not build:\n${err}")
    endif()
    foreach(bot greedy random)
        execute_process(COMMAND ${PLAYTEST} soak --file ${level} --games ${GAMES} --bot ${bot} --seed 11
            RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
        string(JSON stuck GET "${out}" stuck)
        string(JSON errors GET "${out}" errors)
        if(NOT code EQUAL 0 OR NOT stuck EQUAL 0 OR NOT errors EQUAL 0)
            message(FATAL_ERROR "${name} with the ${bot} bot: exit ${code}\n${out}\n${err}")
        endif()
    endforeach()
endforeach()
