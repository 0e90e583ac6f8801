# Defines Quorvane::quorvaned. ACE and Xerces-C are the library's own business, so a host needs neither's headers.
include(${CMAKE_CURRENT_LIST_DIR}/QuorvaneTargets.cmake)
