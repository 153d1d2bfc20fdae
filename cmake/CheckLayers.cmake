# Checks that the dependencies between the folders of src/ run one way, and
# that the core folders stay standard C++: a file may include, from src/, only
# the folders its own folder lists below; a core folder's file includes no Qt,
# SDL or FluidSynth header, and of platform/ only the service interfaces.
#
#   cmake -DKELVO_SOURCE_DIR=<src> -P CheckLayers.cmake
# or include() it with KELVO_SOURCE_DIR set. Stops with an error at the first
# include out of place.

# folder: the folders of src/ its files may include
set(kelvo_layers
  "common:common"
  "settings:common settings"
  "platform:common platform"
  "commands:common settings platform commands"
  "run:common platform commands run"
  "results:common results"
  "ui:common ui"
  "commands/window:common settings platform commands ui commands/window"
  "run/window:common platform commands run ui run/window"
  "results/window:common results ui results/window"
  "history:common settings commands results history"
  "history/window:common settings results ui results/window history history/window"
  "help:common help"
  "help/window:common ui help help/window"
  "app:common settings platform commands run results history help ui commands/window run/window results/window history/window help/window app")
# Standard C++ only: the library kelvo_core.
set(kelvo_core_folders common settings commands run results history help)
set(kelvo_platform_interfaces "platform/InputServices.h" "platform/MidiOutput.h")

get_filename_component(KELVO_SOURCE_DIR "${KELVO_SOURCE_DIR}" ABSOLUTE)
file(GLOB_RECURSE kelvo_sources RELATIVE "${KELVO_SOURCE_DIR}" "${KELVO_SOURCE_DIR}/*.h" "${KELVO_SOURCE_DIR}/*.cpp")
if(NOT kelvo_sources)
  message(FATAL_ERROR "no sources under ${KELVO_SOURCE_DIR}")
endif()
foreach(file IN LISTS kelvo_sources)
  get_filename_component(folder "${file}" DIRECTORY)
  set(allowed "")
  foreach(layer IN LISTS kelvo_layers)
    if(layer MATCHES "^${folder}:(.*)$")
      string(REPLACE " " ";" allowed "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  if(NOT allowed)
    message(FATAL_ERROR "src/${file}: the folder ${folder} has no place in cmake/CheckLayers.cmake")
  endif()
  list(FIND kelvo_core_folders "${folder}" core)

  file(STRINGS "${KELVO_SOURCE_DIR}/${file}" includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS includes)
    if(line MATCHES "#[ \t]*include[ \t]*\"(([a-z]+(/window)?)/[^\"/]+)\"")
      set(header "${CMAKE_MATCH_1}")
      set(from "${CMAKE_MATCH_2}")
      list(FIND allowed "${from}" ok)
      if(ok LESS 0)
        list(JOIN allowed ", " listed)
        message(FATAL_ERROR "src/${file} includes ${header}: ${folder}/ may include only ${listed}")
      endif()
      if(core GREATER_EQUAL 0 AND from STREQUAL "platform")
        list(FIND kelvo_platform_interfaces "${header}" interface)
        if(interface LESS 0)
          list(JOIN kelvo_platform_interfaces " and " listed)
          message(FATAL_ERROR "src/${file} includes ${header}: the core reaches the platform through ${listed} only")
        endif()
      endif()
    elseif(core GREATER_EQUAL 0 AND line MATCHES "<(Q[A-Za-z]*|SDL2/[^>]*|fluidsynth[^>]*)>")
      message(FATAL_ERROR "src/${file} includes <${CMAKE_MATCH_1}>: ${folder}/ is standard C++ only")
    endif()
  endforeach()
endforeach()
