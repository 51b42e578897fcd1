# Desktop integration and the Debian package of the program.
#
# `cmake --install` puts, below the install prefix:
#   bin/quorvane
#   bin/quorvane-unitsim
#   libexec/quorvane/run-with-simulator             the desktop action's launcher
#   share/applications/quorvane.desktop
#   share/metainfo/io.github.quorvane.Quorvane.metainfo.xml
#   share/icons/hicolor/scalable/apps/quorvane.svg
#   share/icons/hicolor/48x48/apps/quorvane.png
#   share/icons/hicolor/256x256/apps/quorvane.png
#   share/man/man1/quorvane.1.gz, quorvane-unitsim.1.gz   (from docs/man/*.scd, by scdoc)
#   share/doc/quorvane/copyright, changelog.gz, guide.md, guide.ja.md, images/*.png
#   share/lintian/overrides/quorvane
# and `cpack -G DEB` in the build directory makes quorvane_<version>_<arch>.deb of them.
# Everything is installed here, in the component quorvane_package that the package takes.
#
# The icon's one source is resources/icons/quorvane.svg. The PNGs are rendered from it at
# build time with rsvg-convert (Debian package librsvg2-bin) when it is installed; the
# renderings resources/icons/quorvane-48.png and quorvane-256.png and the Windows icon
# resources/icons/quorvane.ico are committed for builds without it. After a change to the
# SVG, regenerate them from the source tree with rsvg-convert and ImageMagick's convert:
#   for s in 48 256; do rsvg-convert -w $s -h $s resources/icons/quorvane.svg -o resources/icons/quorvane-$s.png; done
#   for s in 16 32 48 256; do rsvg-convert -w $s -h $s resources/icons/quorvane.svg -o /tmp/quorvane-$s.png; done
#   convert /tmp/quorvane-16.png /tmp/quorvane-32.png /tmp/quorvane-48.png /tmp/quorvane-256.png -strip resources/icons/quorvane.ico

include(GNUInstallDirs)

set(quorvane_icon_svg ${PROJECT_SOURCE_DIR}/resources/icons/quorvane.svg)

install(TARGETS quorvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT quorvane_package)

if(UNIX AND NOT APPLE)
    install(TARGETS quorvane-unitsim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        COMPONENT quorvane_package)
    # Symbols resolved at start, so that the relocations can be read-only (Debian's hardening).
    foreach(program quorvane quorvane-unitsim)
        target_link_options(${program} PRIVATE LINKER:-z,now)
    endforeach()

    # Rendered from the SVG where rsvg-convert is at hand, the checked-in PNGs otherwise.
    find_program(QUORVANE_RSVG_CONVERT rsvg-convert)
    set(quorvane_icon_pngs)
    foreach(size 48 256)
        set(png ${PROJECT_SOURCE_DIR}/resources/icons/quorvane-${size}.png)
        if(QUORVANE_RSVG_CONVERT)
            set(png ${PROJECT_BINARY_DIR}/icons/quorvane-${size}.png)
            add_custom_command(
                OUTPUT ${png}
                COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icons
                COMMAND ${QUORVANE_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${quorvane_icon_svg}
                DEPENDS ${quorvane_icon_svg}
                COMMENT "Rendering the ${size}x${size} program icon"
                VERBATIM)
            list(APPEND quorvane_icon_pngs ${png})
        endif()
        install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME quorvane.png COMPONENT quorvane_package)
    endforeach()
    add_custom_target(quorvane_icons ALL DEPENDS ${quorvane_icon_pngs})

    install(FILES ${quorvane_icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        COMPONENT quorvane_package)
    # The desktop entry's second action starts the program beside a simulated unit; it
    # names the launcher where the package puts it.
    set(quorvane_package_prefix /usr)
    set(CPACK_PACKAGING_INSTALL_PREFIX ${quorvane_package_prefix})
    set(quorvane_launcher_dir ${CMAKE_INSTALL_LIBEXECDIR}/quorvane)
    set(QUORVANE_LAUNCHER ${quorvane_package_prefix}/${quorvane_launcher_dir}/run-with-simulator)
    configure_file(${PROJECT_SOURCE_DIR}/resources/quorvane.desktop
        ${PROJECT_BINARY_DIR}/quorvane.desktop @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/quorvane.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT quorvane_package)
    install(PROGRAMS ${PROJECT_SOURCE_DIR}/tools/run-with-simulator
        DESTINATION ${quorvane_launcher_dir} COMPONENT quorvane_package)
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/io.github.quorvane.Quorvane.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT quorvane_package)

    # Manual pages and the changelog, compressed as Debian wants them: gzip -9n, without
    # the file's name and date.
    find_program(QUORVANE_SCDOC scdoc)
    if(NOT QUORVANE_SCDOC)
        message(FATAL_ERROR "scdoc writes the manual pages; install it (Debian: apt-get install scdoc)")
    endif()
    find_program(QUORVANE_GZIP gzip REQUIRED)
    set(quorvane_manual_pages)
    foreach(page quorvane.1 quorvane-unitsim.1)
        set(source ${PROJECT_SOURCE_DIR}/docs/man/${page}.scd)
        set(page_gz ${PROJECT_BINARY_DIR}/man/${page}.gz)
        add_custom_command(
            OUTPUT ${page_gz}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
            COMMAND ${QUORVANE_SCDOC} < ${source} > ${PROJECT_BINARY_DIR}/man/${page}
            COMMAND ${QUORVANE_GZIP} -9nf ${PROJECT_BINARY_DIR}/man/${page}
            DEPENDS ${source}
            COMMENT "Writing the manual page ${page}")
        list(APPEND quorvane_manual_pages ${page_gz})
    endforeach()
    set(quorvane_changelog_gz ${PROJECT_BINARY_DIR}/changelog.gz)
    add_custom_command(
        OUTPUT ${quorvane_changelog_gz}
        COMMAND ${QUORVANE_GZIP} -9nc ${PROJECT_SOURCE_DIR}/packaging/changelog > ${quorvane_changelog_gz}
        DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog
        COMMENT "Compressing the changelog")
    add_custom_target(quorvane_package_docs ALL DEPENDS ${quorvane_manual_pages} ${quorvane_changelog_gz})
    install(FILES ${quorvane_manual_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
        COMPONENT quorvane_package)

    # The installer's guide with its pictures, the licence and the changelog.
    set(quorvane_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/quorvane)
    install(FILES ${PROJECT_SOURCE_DIR}/docs/guide.md ${PROJECT_SOURCE_DIR}/docs/guide.ja.md
        ${PROJECT_SOURCE_DIR}/packaging/copyright ${quorvane_changelog_gz}
        DESTINATION ${quorvane_doc_dir} COMPONENT quorvane_package)
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/images/ DESTINATION ${quorvane_doc_dir}/images
        COMPONENT quorvane_package FILES_MATCHING PATTERN "*.png")
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME quorvane
        COMPONENT quorvane_package)
endif()

set(QUORVANE_MAINTAINER "Quorvane maintainers <maintainers@users.noreply.c-seed-ba07c050.example>"
    CACHE STRING "Maintainer named in the packages")

set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_VENDOR "Quorvane")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${QUORVANE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Programs the MMSI and ship data of a marine AIS unit over a serial port")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Quorvane)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};quorvane_package;/")

if(UNIX AND NOT APPLE)
    set(CPACK_GENERATOR DEB)
else()
    set(CPACK_GENERATOR ZIP)
endif()

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${QUORVANE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The long description; CPack puts the summary above it and indents its lines.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"A single-window tool that connects to an AIS unit on a serial port, usually a
USB virtual COM port, sets the unit up and reads back what it holds: the MMSI,
call sign, ship name, GNSS antenna position and ship type. It writes the MMSI
once and the static and voyage data as often as needed. A simulated unit and an
installer's guide with pictures, in English and Japanese, come with it.")
# dpkg-shlibdeps adds the libraries the binary links, with their least versions: libc6,
# libstdc++6, libgcc-s1, libqt6core6, libqt6gui6, libqt6widgets6, libqt6serialport6.
# What is loaded at run time is named here: the Qt platform plugins, the font for the
# Japanese messages and the Tahoma-metric window font of Wine (app/Form1Fonts_unix.cpp).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, fonts-noto-cjk, fonts-wine")

include(CPack)
