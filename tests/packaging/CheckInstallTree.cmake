# Installs the build into a staging folder with DESTDIR and compares what lands there with
# the files a distribution expects, each PNG icon at its own size.
#   cmake -DBUILD_DIR=<build> -DSTAGE=<folder> -DVERSION=<x.y.z> -P CheckInstallTree.cmake
file(REMOVE_RECURSE ${STAGE})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${STAGE}
          ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr
  RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${installed}")
endif()

set(expected
    usr/bin/ovra3screen
    usr/bin/ovra3screen-tool
    usr/share/applications/ovra3screen.desktop
    usr/share/icons/hicolor/scalable/apps/ovra3screen.svg
    usr/share/man/man1/ovra3screen-tool.1
    usr/share/man/man1/ovra3screen.1
    usr/share/metainfo/io.github.ovra3screen.Ovra3Screen.metainfo.xml)
foreach(size 16 32 48 64 128 256)
  list(APPEND expected usr/share/icons/hicolor/${size}x${size}/apps/ovra3screen.png)
endforeach()
# The starter sets, each with its images, simulation tables and tool file.
foreach(machine mill lathe)
  foreach(size 1024x768 1280x1024)
    set(starter usr/share/ovra3screen/templates/${machine}-${size})
    list(APPEND expected ${starter}/${machine} ${starter}/${machine}.simulation.json
         ${starter}/tools.txt)
    foreach(bitmap logo start hold stop reset)
      list(APPEND expected ${starter}/Bitmaps/${bitmap}.bmp)
    endforeach()
  endforeach()
endforeach()
# The user manual in both languages, with the pictures the build rendered for it.
file(GLOB_RECURSE manual RELATIVE ${BUILD_DIR} ${BUILD_DIR}/share/doc/ovra3screen/manual/*)
foreach(language zh en)
  list(FIND manual share/doc/ovra3screen/manual/${language}/index.html at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the build made no ${language} manual")
  endif()
endforeach()
list(TRANSFORM manual PREPEND usr/)
list(APPEND expected ${manual})
list(SORT expected)

file(GLOB_RECURSE found RELATIVE ${STAGE} ${STAGE}/*)
list(SORT found)
if(NOT found STREQUAL expected)
  string(REPLACE ";" "\n  " found_lines "${found}")
  string(REPLACE ";" "\n  " expected_lines "${expected}")
  message(FATAL_ERROR "installed:\n  ${found_lines}\nexpected:\n  ${expected_lines}")
endif()

foreach(size 16 32 48 64 128 256)
  set(png ${STAGE}/usr/share/icons/hicolor/${size}x${size}/apps/ovra3screen.png)
  # The PNG header's width and height, big-endian, after the signature and chunk head.
  file(READ ${png} header OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING ${header} 0 8 width_hex)
  string(SUBSTRING ${header} 8 8 height_hex)
  math(EXPR width "0x${width_hex}")
  math(EXPR height "0x${height_hex}")
  if(NOT width EQUAL size OR NOT height EQUAL size)
    message(FATAL_ERROR "${png} is ${width}x${height}, not ${size}x${size}")
  endif()
endforeach()

# The installed programs run from where they were put.
foreach(program ovra3screen ovra3screen-tool)
  execute_process(COMMAND ${STAGE}/usr/bin/${program} --version
                  RESULT_VARIABLE status OUTPUT_VARIABLE said)
  if(NOT status EQUAL 0 OR NOT said STREQUAL "${program} ${VERSION}\n")
    message(FATAL_ERROR "${program} --version: status ${status}, said '${said}'")
  endif()
endforeach()
message(STATUS "installed tree as expected: ${STAGE}")
