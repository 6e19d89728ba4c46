# SPDX-License-Identifier: MIT
# Fails when a text of the window has no finished translation in TS_FILE. LRELEASE reads
# TS_FILE as it is, then a copy that LUPDATE has brought up to date with SOURCES: both must give
# the same number of translations, all finished, so a text missing from the file, or one the
# file marks as gone, is caught as well as an untranslated one.
# Run with cmake -P and -DLUPDATE= -DLRELEASE= -DSOURCES= -DTS_FILE= -DWORK=, and
# -DLUPDATE_EXTRA=-pluralonly for the source language's file of plural forms.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
get_filename_component(name "${TS_FILE}" NAME)
set(copy "${WORK}/${name}")
file(COPY_FILE "${TS_FILE}" "${copy}")

execute_process(COMMAND "${LUPDATE}" -locations none -no-obsolete ${LUPDATE_EXTRA} "${SOURCES}"
                        -ts "${copy}"
                RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(failed)
  message(FATAL_ERROR "lupdate failed:\n${output}")
endif()

# Sets `${var}` to the number of finished translations lrelease makes of `ts_file`, or to
# "unfinished" when any text of it lacks a translation.
function(count_finished ts_file var)
  execute_process(COMMAND "${LRELEASE}" "${ts_file}" -qm "${WORK}/check.qm"
                  RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
  message(STATUS "${output}")
  if(failed)
    message(FATAL_ERROR "lrelease failed on ${ts_file}")
  endif()
  set(${var} "unfinished" PARENT_SCOPE)
  if(output MATCHES "Ignored [0-9]+ untranslated")
    return()
  endif()
  if(output MATCHES "Generated [0-9]+ translation\\(s\\) \\(([0-9]+) finished and 0 unfinished\\)")
    set(${var} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  endif()
endfunction()

count_finished("${TS_FILE}" in_file)
count_finished("${copy}" in_sources)
if(in_sources STREQUAL "unfinished" OR NOT in_file STREQUAL in_sources)
  # Name the texts that need a translation: those lupdate left unfinished in the copy.
  file(READ "${copy}" ts)
  # A list splits at every ";", except inside square brackets: neither may stay.
  string(REPLACE ";" "@semicolon@" ts "${ts}")
  string(REPLACE "[" "@open@" ts "${ts}")
  string(REPLACE "]" "@close@" ts "${ts}")
  string(REPLACE "</message>" ";" messages "${ts}")
  set(missing "")
  foreach(message IN LISTS messages)
    if(message MATCHES "type=\"unfinished\"" AND message MATCHES "<source>([^<]*)</source>")
      string(REPLACE "@semicolon@" ";" source "${CMAKE_MATCH_1}")
      string(REPLACE "@open@" "[" source "${source}")
      string(REPLACE "@close@" "]" source "${source}")
      string(APPEND missing "  ${source}\n")
    endif()
  endforeach()
  message(FATAL_ERROR "${name} does not translate every text of the sources (finished "
                      "translations in the file: ${in_file}, texts in the sources: "
                      "${in_sources}). Build the target update_translations, then translate:\n"
                      "${missing}")
endif()
