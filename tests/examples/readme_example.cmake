# cmake -DREADME=... -DSOURCE=... -P readme_example.cmake
# The README's example program is SOURCE as built: the cpp block after the README's link to it
# must be SOURCE without its opening comment.
get_filename_component(name ${SOURCE} NAME)
file(READ ${README} readme)
string(FIND "${readme}" "${name})" link)
if(link EQUAL -1)
  message(FATAL_ERROR "the README does not link ${name}")
endif()
string(SUBSTRING "${readme}" ${link} -1 after_link)
string(FIND "${after_link}" "```cpp\n" open)
if(open EQUAL -1)
  message(FATAL_ERROR "no cpp block after the README's link to ${name}")
endif()
math(EXPR body "${open} + 7")
string(SUBSTRING "${after_link}" ${body} -1 block)
string(FIND "${block}" "```" close)
string(SUBSTRING "${block}" 0 ${close} block)

file(READ ${SOURCE} source)
string(REGEX REPLACE "^(//[^\n]*\n)+" "" code "${source}")
if(NOT block STREQUAL code)
  message(FATAL_ERROR "the README's example is not ${SOURCE}; the README shows:\n${block}\nthe file holds:\n${code}")
endif()
