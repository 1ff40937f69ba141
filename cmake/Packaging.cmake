# SPDX-License-Identifier: MIT
# Installing the program (cmake --install) and its Debian package (cpack -G DEB). The resources
# install their own files: resources/CMakeLists.txt.
if(NOT CALENDAR_WITH_QT)
    return()
endif()
include(GNUInstallDirs)
include(${PROJECT_SOURCE_DIR}/resources/VersionRecord.cmake)

if(TARGET jicen-calendar)
    install(TARGETS jicen-calendar RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/jicen-calendar RENAME copyright)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${CALENDAR_PACKAGE_NAME})
# The package carries one build of the executable, so it takes the file version: a later build
# of the same product (same product version) must still upgrade this one.
set(CPACK_PACKAGE_VERSION ${CALENDAR_FILE_VERSION})
set(CPACK_PACKAGE_VENDOR "${CALENDAR_COMPANY_NAME}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Chinese pocket perpetual calendar with the lunar day of every date")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "${CALENDAR_PRODUCT_NAME}: start it and a month calendar drops down at once."
    "Every day shows its Gregorian day number followed by its day in the Chinese"
    "lunar calendar (初一 to 三十); the first day of a lunar month shows the"
    "month's name instead. Browse by day, month and year with auto-repeating"
    "buttons or keys; the lunar calendar covers 1900 to 2100, with the solar"
    "terms and the traditional festivals.")
set(CPACK_PACKAGE_CONTACT "${CALENDAR_COMPANY_NAME} <calendar@${CALENDAR_ORGANIZATION_DOMAIN}>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from dpkg-shlibdeps; the Chinese texts need a font that has them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-wqy-microhei)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
