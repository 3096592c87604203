# cmake -DSCDOC=<scdoc> -DIN=<page.scd> -DOUT=<page.1> [-DNO_HYPHENATION=ON] -P Scdoc.cmake
# scdoc reads its page on standard input and writes roff on standard output.
# groff hyphenates by English rules: a page in another language asks for none.
execute_process(COMMAND ${SCDOC} INPUT_FILE ${IN} OUTPUT_VARIABLE roff RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "scdoc could not make ${OUT} from ${IN}")
endif()
if(NO_HYPHENATION)
  string(REGEX REPLACE "(\n\\.TH [^\n]*\n)" "\\1.nh\n" roff "${roff}")
endif()
file(WRITE ${OUT} "${roff}")
