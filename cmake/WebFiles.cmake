# Writes SITE/files.json: the size of each file the page downloads, for its loading bar.
# cmake -DSITE=<folder> -P WebFiles.cmake
set(entries "")
foreach(name glyphica.js glyphica.wasm glyphica.data)
  file(SIZE "${SITE}/${name}" size)
  list(APPEND entries "\"${name}\": ${size}")
endforeach()
list(JOIN entries ", " joined)
file(WRITE "${SITE}/files.json" "{\"sizes\": {${joined}}}\n")
