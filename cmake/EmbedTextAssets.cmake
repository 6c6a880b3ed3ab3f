# Writes a C++ source that holds text files as std::string_view constants, so
# that files kept as ordinary sources (style sheets, scripts) travel inside
# the program. Run as a script:
#   cmake -DOUTPUT=<file.cpp> -DHEADER=<include> -DNAMESPACE=<ns> -DASSETS=<name>=<file>|... -P EmbedTextAssets.cmake
# The bytes are written as a character array, so no text can end a literal early.
set(body "// Generated from the asset files by cmake/EmbedTextAssets.cmake; do not edit.\n")
string(APPEND body "#include \"${HEADER}\"\n\nnamespace ${NAMESPACE} {\nnamespace {\n")
set(views "")
string(REPLACE "|" ";" assets "${ASSETS}")
foreach(asset IN LISTS assets)
  string(REPLACE "=" ";" parts "${asset}")
  list(GET parts 0 name)
  list(GET parts 1 file)
  file(READ "${file}" hex HEX)
  string(LENGTH "${hex}" length)
  math(EXPR size "${length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){24})" "\\1\n" bytes "${bytes}")
  string(APPEND body "constexpr char ${name}Bytes[] = {\n${bytes}0};\n")
  string(APPEND views "const std::string_view ${name}(${name}Bytes, ${size});\n")
endforeach()
string(APPEND body "}  // namespace\n\n${views}\n}  // namespace ${NAMESPACE}\n")
file(WRITE "${OUTPUT}.tmp" "${body}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
