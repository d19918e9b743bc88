# Installing and packaging, included at the end of CMakeLists.txt.
#
# `make install` and the Debian package (`make package`, CPack's DEB
# generator) install the same files: the two programs beside their Resources
# folder (which they find from their own location) under lib/zelvars, links
# to them in bin, the user guide, the desktop entry, the "Vantrel Character"
# file type for *.vcr3, the icons, the AppStream metainfo and the man pages.

# The release's date, beside the version of project(): the metainfo's and the
# man pages' form, and the changelog's.
set(ZELVARS_RELEASE_DATE 2026-12-13)
set(ZELVARS_RELEASE_DATE_RFC2822 "Sun, 13 Dec 2026 12:00:00 +0000")

set(ZELVARS_PACKAGE_FILES ${CMAKE_BINARY_DIR}/package-files)
configure_file(resources/desktop/zelvars.desktop.in ${ZELVARS_PACKAGE_FILES}/zelvars.desktop @ONLY)
configure_file(resources/desktop/zelvars.metainfo.xml.in ${ZELVARS_PACKAGE_FILES}/org.zelvars.Zelvars.metainfo.xml
               @ONLY)

# Made by the build: the icons from the emblem (tools/make_icons.cpp), the
# man pages and the changelog compressed as Debian wants them, and a store
# file no run of the program has touched.
find_package(Qt6 REQUIRED COMPONENTS Gui)
add_executable(make_icons tools/make_icons.cpp)
target_link_libraries(make_icons PRIVATE Qt6::Gui)
set_target_properties(make_icons PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
set(ZELVARS_ICON_SIZES 16 24 32 48 64 128 256)
set(ZELVARS_ICONS ${ZELVARS_PACKAGE_FILES}/icons/scalable/apps/zelvars.svg)
foreach(size ${ZELVARS_ICON_SIZES})
  list(APPEND ZELVARS_ICONS ${ZELVARS_PACKAGE_FILES}/icons/${size}x${size}/apps/zelvars.png)
endforeach()
add_custom_command(
  OUTPUT ${ZELVARS_ICONS}
  COMMAND make_icons ${CMAKE_SOURCE_DIR}/resources/Solvane_shadow_64.jpg ${ZELVARS_PACKAGE_FILES}/icons
  DEPENDS make_icons ${CMAKE_SOURCE_DIR}/resources/Solvane_shadow_64.jpg
  COMMENT "Making the icons from the emblem")

find_program(GZIP_PROGRAM gzip REQUIRED)
set(ZELVARS_COMPRESSED)
foreach(page zelvars zelvars-batch)
  configure_file(resources/man/${page}.1.in ${ZELVARS_PACKAGE_FILES}/${page}.1 @ONLY)
  list(APPEND ZELVARS_COMPRESSED ${page}.1)
endforeach()
configure_file(resources/package/changelog.in ${ZELVARS_PACKAGE_FILES}/changelog @ONLY)
list(APPEND ZELVARS_COMPRESSED changelog)
set(ZELVARS_COMPRESSED_FILES)
foreach(file ${ZELVARS_COMPRESSED})
  add_custom_command(
    OUTPUT ${ZELVARS_PACKAGE_FILES}/${file}.gz
    COMMAND ${GZIP_PROGRAM} -9nf -k ${ZELVARS_PACKAGE_FILES}/${file}
    DEPENDS ${ZELVARS_PACKAGE_FILES}/${file})
  list(APPEND ZELVARS_COMPRESSED_FILES ${ZELVARS_PACKAGE_FILES}/${file}.gz)
endforeach()

add_custom_command(
  OUTPUT ${ZELVARS_PACKAGE_FILES}/chardata.rsd
  COMMAND $<TARGET_FILE:sql2db> ${CMAKE_SOURCE_DIR}/resources/chardata.sql ${ZELVARS_PACKAGE_FILES}/chardata.rsd
  DEPENDS sql2db ${CMAKE_SOURCE_DIR}/resources/chardata.sql)
add_custom_target(package_files ALL DEPENDS ${ZELVARS_ICONS} ${ZELVARS_COMPRESSED_FILES}
                                            ${ZELVARS_PACKAGE_FILES}/chardata.rsd)

# The links in bin, made here so they install as links into any prefix.
file(MAKE_DIRECTORY ${ZELVARS_PACKAGE_FILES}/links)
foreach(program zelvars zelvars-batch)
  file(CREATE_LINK ../lib/zelvars/bin/${program} ${ZELVARS_PACKAGE_FILES}/links/${program} SYMBOLIC)
endforeach()

install(TARGETS zelvars zelvars-batch zelvars-batch-drawing RUNTIME DESTINATION lib/zelvars/bin)
# Loaded by the program, from beside it, the first time Print or Page Setup is chosen.
install(TARGETS zelvars-printing LIBRARY DESTINATION lib/zelvars/bin)
install(FILES ${ZELVARS_PACKAGE_FILES}/links/zelvars ${ZELVARS_PACKAGE_FILES}/links/zelvars-batch DESTINATION bin)
install(FILES ${ZELVARS_RESOURCES}/staticdata.rsd ${ZELVARS_RESOURCES}/Solvane_shadow_64.jpg
              ${ZELVARS_PACKAGE_FILES}/chardata.rsd
        DESTINATION lib/zelvars/Resources)
# Marks the folder as the system's: each user, root too, keeps a store of
# their own (store/store_location.hpp).
file(WRITE ${ZELVARS_PACKAGE_FILES}/installed-for-all-users
     "Zelvars installed for all users: each user's character store is in their own data folder.\n")
install(FILES ${ZELVARS_PACKAGE_FILES}/installed-for-all-users DESTINATION lib/zelvars/Resources)
install(DIRECTORY ${ZELVARS_RESOURCES}/guide DESTINATION lib/zelvars/Resources
        FILES_MATCHING PATTERN "*.html" PATTERN "*.png")
install(FILES ${ZELVARS_PACKAGE_FILES}/zelvars.desktop DESTINATION share/applications)
install(FILES resources/desktop/zelvars-mime.xml DESTINATION share/mime/packages RENAME zelvars.xml)
install(FILES ${ZELVARS_PACKAGE_FILES}/org.zelvars.Zelvars.metainfo.xml DESTINATION share/metainfo)
install(DIRECTORY ${ZELVARS_PACKAGE_FILES}/icons/ DESTINATION share/icons/hicolor)
install(FILES ${ZELVARS_PACKAGE_FILES}/zelvars.1.gz ${ZELVARS_PACKAGE_FILES}/zelvars-batch.1.gz
        DESTINATION share/man/man1)
install(FILES ${ZELVARS_PACKAGE_FILES}/changelog.gz resources/package/copyright DESTINATION share/doc/zelvars)

# Installed straight into the prefix the build was configured for, the
# desktop learns of the file type and the entry at once. A package's staging
# folder is left alone: dpkg's triggers do this on the machine it goes to.
install(CODE "
  if(\"\$ENV{DESTDIR}\" STREQUAL \"\" AND \"\${CMAKE_INSTALL_PREFIX}\" STREQUAL \"${CMAKE_INSTALL_PREFIX}\")
    find_program(UPDATE_MIME update-mime-database)
    find_program(UPDATE_DESKTOP update-desktop-database)
    if(UPDATE_MIME)
      execute_process(COMMAND \${UPDATE_MIME} \${CMAKE_INSTALL_PREFIX}/share/mime)
    endif()
    if(UPDATE_DESKTOP)
      execute_process(COMMAND \${UPDATE_DESKTOP} \${CMAKE_INSTALL_PREFIX}/share/applications)
    endif()
  endif()
")

# ---- The Debian package: zelvars_<version>_amd64.deb
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelvars)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Zelvars developers")
set(CPACK_PACKAGE_CONTACT "The Zelvars developers <maintainers@zelvars.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://zelvars.org/)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "character generator for the Vantrel game's Zelvars service")
# CPack puts the summary first and indents these lines under it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Zelvars makes a player character for the science-fiction tabletop game
Vantrel, following the career rules of its survey and exploration service.
A wizard walks the career year by year and logs every roll; it shows the
chance of each choice, saves and prints the character, keeps every career in
a roster and resumes after a crash.

zelvars-batch makes many characters at once, also on edited rules, with a
report of the run.")
# The libraries the programs link, as dpkg-shlibdeps finds them; and the
# toolkit's platform plug-ins, which are loaded at run time, so no link
# names them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libxml2 is loaded when the first character file is read, so no program
# links it and dpkg-shlibdeps cannot see it: it is named here, as the package
# that holds the library the build found.
set(ZELVARS_LIBXML2_PACKAGE libxml2)
get_filename_component(ZELVARS_LIBXML2_REAL ${ZELVARS_LIBXML2_FILE} REALPATH)
execute_process(COMMAND dpkg-query -S ${ZELVARS_LIBXML2_REAL} OUTPUT_VARIABLE ZELVARS_LIBXML2_OWNER ERROR_QUIET)
if(ZELVARS_LIBXML2_OWNER MATCHES "^([^:, ]+)")
  set(ZELVARS_LIBXML2_PACKAGE ${CMAKE_MATCH_1})
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, ${ZELVARS_LIBXML2_PACKAGE} (>= ${LIBXML2_VERSION})")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)
include(CPack)
