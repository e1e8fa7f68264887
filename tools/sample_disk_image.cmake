# Makes the sample install disk as a FAT16 disk image, with the standard tools: the files of
# the sample disk directory put there by mcopy with their dates, and a hidden file that
# INSTALL must leave on the disk. The image is written beside its place and renamed there
# only when whole, so that a failed build leaves no half-made image.
# cmake -DDISK=dir -DHIDDEN=file -DLABEL=label -DDATE=date -DIMAGE=path -DMKFS=mkfs.fat
#   -DMCOPY=mcopy -DMATTRIB=mattrib -P sample_disk_image.cmake

set(ENV{MTOOLS_SKIP_CHECK} 1)  # an image size that is no floppy's is meant

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    string(REPLACE ";" " " command "${ARGN}")
    message(FATAL_ERROR "${command}: ${output}")
  endif()
endfunction()

file(GLOB files ${DISK}/*)
set(bytes 0)
foreach(file ${files})
  file(SIZE ${file} size)
  math(EXPR bytes "${bytes} + ${size}")
endforeach()
# Room for the files and a quarter more, in whole megabytes, and never so small that the
# file system could not be FAT16 (which needs 4085 clusters).
math(EXPR kilobytes "(${bytes} * 5 / 4 / 1048576 + 2) * 1024")
if(kilobytes LESS 16384)
  set(kilobytes 16384)
endif()

set(work ${IMAGE}.new)
file(REMOVE ${work})
get_filename_component(hiddenName ${HIDDEN} NAME)
set(hiddenCopy ${IMAGE}.hidden/${hiddenName})
file(REMOVE_RECURSE ${IMAGE}.hidden)
file(COPY ${HIDDEN} DESTINATION ${IMAGE}.hidden)
run(touch -d ${DATE} ${hiddenCopy})
run(${MKFS} -F 16 -C -n ${LABEL} ${work} ${kilobytes})
run(${MCOPY} -m -i ${work} ${files} ${hiddenCopy} ::)
run(${MATTRIB} -i ${work} +h ::${hiddenName})
file(REMOVE_RECURSE ${IMAGE}.hidden)
file(RENAME ${work} ${IMAGE})
