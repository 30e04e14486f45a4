# Writes OUT: one byte array per file of FILES and a table named SYMBOL.
set(body "// Generated at build time from data/; do not edit.\n#include \"data/embedded_file.h\"\n\nnamespace {\n")
set(table "")
set(index 0)
foreach(f ${FILES})
  file(READ ${f} hex HEX)
  string(LENGTH "${hex}" hex_len)
  math(EXPR size "${hex_len} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  get_filename_component(name ${f} NAME)
  # A zero-length array is not valid C++, so every array carries one spare byte
  # that the recorded size leaves out.
  string(APPEND body "const unsigned char bytes_${index}[] = {${bytes}0x00};\n")
  string(APPEND table "    {\"${name}\", bytes_${index}, ${size}},\n")
  math(EXPR index "${index} + 1")
endforeach()
string(APPEND body "} // namespace\n\nextern const EmbeddedFile ${SYMBOL}[] = {\n${table}};\nextern const int ${SYMBOL}_count = ${index};\n")
file(WRITE ${OUT}.tmp "${body}")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
