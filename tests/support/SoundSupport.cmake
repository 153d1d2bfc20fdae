# Sound through a real server, for the tests and the benchmarks: a private
# PulseAudio server, a recorder of what its sink plays, and the analysis of
# what was heard. Included by both; defined once.
include_guard(GLOBAL)
add_library(kelvo_sound_support STATIC
  ${CMAKE_CURRENT_LIST_DIR}/MonitorRecorder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PulseServer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ToneAnalysis.cpp)
target_include_directories(kelvo_sound_support PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(kelvo_sound_support PUBLIC kelvo_platform)
kelvo_warnings(kelvo_sound_support)
