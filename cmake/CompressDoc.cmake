# Run as a script (cmake -P): turns one documentation file into its
# installed, gzipped form.
#   INPUT   the file to compress, or with SCDOC a manual page in scdoc
#   OUTPUT  the .gz file to write
#   SCDOC   the scdoc program, when INPUT is scdoc source
#   GZIP    the gzip program
# gzip -n leaves out the name and time stamp, so that the same text always
# gives the same bytes.
if(SCDOC)
  string(REGEX REPLACE "\\.gz$" "" page "${OUTPUT}")
  execute_process(COMMAND "${SCDOC}" INPUT_FILE "${INPUT}" OUTPUT_FILE "${page}"
    RESULT_VARIABLE failed ERROR_VARIABLE message)
  if(failed OR message)
    message(FATAL_ERROR "scdoc ${INPUT}: ${message}")
  endif()
  # scdoc switches hyphenation off before .TH, which switches it on again;
  # groff would then break German words by English rules. Off once more
  # behind .TH.
  file(READ "${page}" roff)
  string(REGEX REPLACE "(\n\\.TH [^\n]*\n)" "\\1.nh\n" roff "${roff}")
  file(WRITE "${page}" "${roff}")
  set(INPUT "${page}")
endif()
execute_process(COMMAND "${GZIP}" -9 -n -c "${INPUT}" OUTPUT_FILE "${OUTPUT}" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "gzip ${INPUT} failed")
endif()
