# Installs the build into a fresh prefix and checks what a user gets: the programs, the
# calendar library and the menu entry with its icon. Run by ctest with BUILD and PREFIX set.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
    RESULT_VARIABLE failed OUTPUT_QUIET ERROR_VARIABLE errors)
if(failed)
    message(FATAL_ERROR "cmake --install failed: ${errors}")
endif()
foreach(program tarvo tarvo-machine comwatch)
    if(NOT EXISTS "${PREFIX}/bin/${program}")
        message(FATAL_ERROR "${program} is not installed in bin/")
    endif()
endforeach()
file(GLOB_RECURSE library "${PREFIX}/lib*/libkalendo.so*")
if(NOT library)
    message(FATAL_ERROR "libkalendo.so is not installed")
endif()
set(desktop "${PREFIX}/share/applications/tarvo.desktop")
set(icon "${PREFIX}/share/icons/hicolor/scalable/apps/tarvo.svg")
if(NOT EXISTS "${desktop}" OR NOT EXISTS "${icon}")
    message(FATAL_ERROR "the menu entry or its icon is not installed")
endif()
file(READ "${desktop}" entry)
foreach(line "[Desktop Entry]" "Type=Application" "Name=Tarvo" "Exec=tarvo" "Icon=tarvo")
    string(FIND "${entry}" "${line}\n" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "tarvo.desktop lacks '${line}'")
    endif()
endforeach()
file(READ "${icon}" svg)
string(FIND "${svg}" "<svg " at)
if(at EQUAL -1)
    message(FATAL_ERROR "tarvo.svg is no SVG picture")
endif()
execute_process(COMMAND "${PREFIX}/bin/tarvo" --version RESULT_VARIABLE failed OUTPUT_VARIABLE version)
if(failed OR NOT version MATCHES "^tarvo Version")
    message(FATAL_ERROR "the installed tarvo does not run: ${version}")
endif()
file(READ "${SOURCE}/README.md" readme)
string(FIND "${readme}" "cmake --install" at)
if(at EQUAL -1)
    message(FATAL_ERROR "the README does not say how to install")
endif()

# Where the installed program keeps its data without --data: a working folder that holds data
# files, else the folder last opened through "Open Data Folder…", else $XDG_DATA_HOME/tarvo
# (~/.local/share/tarvo), made on first start. A home of its own inside the prefix.
set(home "${PREFIX}/home")
set(elsewhere "${PREFIX}/elsewhere")
set(club "${PREFIX}/club")
file(MAKE_DIRECTORY "${home}" "${elsewhere}" "${club}" "${PREFIX}/second")
set(environment HOME=${home} --unset=XDG_DATA_HOME --unset=XDG_CONFIG_HOME
    ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen)
# Runs the installed tarvo in `folder` with the arguments; its standard output in `output`.
function(run_tarvo folder)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env ${environment} "${PREFIX}/bin/tarvo" ${ARGN}
        WORKING_DIRECTORY "${folder}" RESULT_VARIABLE failed OUTPUT_VARIABLE out
        ERROR_VARIABLE err TIMEOUT 300)
    if(failed)
        message(FATAL_ERROR "tarvo ${ARGN} in ${folder} failed (${failed}): ${err}")
    endif()
    set(output "${out}" PARENT_SCOPE)
endfunction()
# Starts the installed program's windows in `folder` (no command, no --data), waits until data
# files appear in `expected`, and ends it.
function(start_windows folder expected)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env ${environment} sh -c
        "\"$0\" & pid=$!; i=0; while [ $i -lt 240 ] && [ ! -e \"$1/Events.tdb\" ]; do sleep 0.5; i=$((i+1)); done; sleep 1; kill $pid; wait $pid; [ -e \"$1/Events.tdb\" ]"
        "${PREFIX}/bin/tarvo" "${expected}"
        WORKING_DIRECTORY "${folder}" RESULT_VARIABLE failed ERROR_VARIABLE err TIMEOUT 300)
    if(failed)
        message(FATAL_ERROR "the windows started in ${folder} made no data files in ${expected}: ${err}")
    endif()
endfunction()
function(expect_no_data_files folder)
    file(GLOB stray "${folder}/*.tdb" "${folder}/MERIXD.ini")
    if(stray)
        message(FATAL_ERROR "data files were made in ${folder}: ${stray}")
    endif()
endfunction()

# The windows from a folder without data: the user's data folder, made on first start.
set(user_folder "${home}/.local/share/tarvo")
start_windows("${elsewhere}" "${user_folder}")
expect_no_data_files("${elsewhere}")
# A command from there uses it too, and so does one from any other folder without data.
run_tarvo("${elsewhere}" event add Monday --category 1 --boards 4)
run_tarvo("${PREFIX}/second" event list)
if(NOT output MATCHES "Monday")
    message(FATAL_ERROR "the event added from another folder is not listed: ${output}")
endif()
expect_no_data_files("${elsewhere}")
expect_no_data_files("${PREFIX}/second")

# A working folder that holds data files is still used; --data always wins.
run_tarvo("${elsewhere}" --data "${club}" event add Local --category 1 --boards 2)
run_tarvo("${club}" event list)
if(NOT output MATCHES "Local" OR output MATCHES "Monday")
    message(FATAL_ERROR "the working folder's own data files are not used: ${output}")
endif()
run_tarvo("${elsewhere}" event list)
if(output MATCHES "Local")
    message(FATAL_ERROR "the club's folder was used from another folder: ${output}")
endif()

# The folder last opened through the windows' "Open Data Folder…" (kept in the user's
# MerixD.ini, as the frame's test shows) is the one the next start opens.
set(switched "${PREFIX}/switched folder")
file(MAKE_DIRECTORY "${switched}")
file(WRITE "${home}/.config/tarvo/MerixD.ini" "[Preferences]\nDataFolder=${switched}\n")
start_windows("${elsewhere}" "${switched}")
run_tarvo("${PREFIX}/second" event list)
if(output MATCHES "Monday")
    message(FATAL_ERROR "the remembered data folder was not used: ${output}")
endif()
# The working folder's data files still come first.
run_tarvo("${club}" event list)
if(NOT output MATCHES "Local")
    message(FATAL_ERROR "the working folder's data files lost to the remembered folder")
endif()
expect_no_data_files("${elsewhere}")
expect_no_data_files("${home}")

file(READ "${desktop}" entry)
string(FIND "${entry}" "~/.local/share/tarvo" at)
if(at EQUAL -1)
    message(FATAL_ERROR "tarvo.desktop does not say where the data lives")
endif()
string(FIND "${readme}" "~/.local/share/tarvo" at)
if(at EQUAL -1)
    message(FATAL_ERROR "the README does not say where the data lives")
endif()
file(REMOVE_RECURSE "${PREFIX}")
