# cmake -DFROM=DIR -DTO=DIR -DFILES="a/b;c" -P copy_files.cmake
# Copies the named files from FROM to TO, keeping their folders.
foreach(file ${FILES})
  get_filename_component(folder ${TO}/${file} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  file(COPY_FILE ${FROM}/${file} ${TO}/${file})
endforeach()
