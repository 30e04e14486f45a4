# fezzle_embed(<target> <symbol> <files...>)
# Turns files under data/ into byte arrays compiled into <target>. The generated
# source defines `const EmbeddedFile <symbol>[]` and `const int <symbol>_count`,
# in the order the files are given (see data/embedded_file.h).
function(fezzle_embed target symbol)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/embedded_${symbol}.cpp)
  set(abs_files "")
  foreach(f ${ARGN})
    get_filename_component(abs ${f} ABSOLUTE)
    list(APPEND abs_files ${abs})
  endforeach()
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} -DSYMBOL=${symbol} "-DFILES=${abs_files}"
            -P ${PROJECT_SOURCE_DIR}/cmake/embed_write.cmake
    DEPENDS ${abs_files} ${PROJECT_SOURCE_DIR}/cmake/embed_write.cmake
    COMMENT "Embedding ${symbol}"
    VERBATIM)
  # A custom command's output can only feed targets of its own directory, so
  # the generated source gets an object library here that <target> links.
  add_library(embed_${symbol} OBJECT ${out})
  target_include_directories(embed_${symbol} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE embed_${symbol})
endfunction()
