# The value of a desktop entry's Exec key that runs `program`, a full path, with no arguments: quoted
# where the path holds a character the entry's command line reserves, then escaped as the entry's strings
# are, so that whatever the install prefix holds it names that one file.
function(huewick_desktop_exec program out)
  set(argument "${program}")
  if(argument MATCHES "[ \t\n\"'\\\\><~|&;$*?#()`]")
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" argument "${argument}")
    set(argument "\"${argument}\"")
  endif()
  string(REPLACE "%" "%%" argument "${argument}")
  string(REPLACE "\\" "\\\\" argument "${argument}")
  string(REPLACE "\n" "\\n" argument "${argument}")
  string(REPLACE "\t" "\\t" argument "${argument}")
  string(REPLACE "\r" "\\r" argument "${argument}")
  set(${out} "${argument}" PARENT_SCOPE)
endfunction()
