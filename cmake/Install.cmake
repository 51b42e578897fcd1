# What `cmake --install` puts below the prefix; debian/ packages exactly this:
#   bin/quorvane, bin/quorvane-unitsim
#   libexec/quorvane/run-with-simulator, open-guide     the desktop actions' launchers
#   share/applications/io.github.quorvane.Quorvane.desktop
#   share/metainfo/io.github.quorvane.Quorvane.metainfo.xml
#   share/icons/hicolor/{scalable,48x48,256x256}/apps/quorvane.{svg,png}
#   share/man/man1/quorvane.1, quorvane-unitsim.1           (from docs/man/*.scd, by scdoc)
#   share/quorvane/guide/guide.html, guide.ja.html, images/  (from docs/guide*.md, by pandoc)
# The guide's HTML lives outside share/doc because a desktop action opens it, and a
# system may leave share/doc out.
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

if(NOT UNIX OR APPLE)
    install(TARGETS quorvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    return()
endif()

set(quorvane_icon_svg ${PROJECT_SOURCE_DIR}/resources/icons/quorvane.svg)
set(quorvane_desktop_id io.github.quorvane.Quorvane)

install(TARGETS quorvane quorvane-unitsim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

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
        RENAME quorvane.png)
endforeach()
add_custom_target(quorvane_icons ALL DEPENDS ${quorvane_icon_pngs})
install(FILES ${quorvane_icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The desktop entry's actions name their launchers where they are installed.
set(quorvane_launcher_dir ${CMAKE_INSTALL_FULL_LIBEXECDIR}/quorvane)
configure_file(${PROJECT_SOURCE_DIR}/resources/${quorvane_desktop_id}.desktop
    ${PROJECT_BINARY_DIR}/${quorvane_desktop_id}.desktop @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${quorvane_desktop_id}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
set(quorvane_guide_dir ${CMAKE_INSTALL_FULL_DATADIR}/quorvane/guide)
configure_file(${PROJECT_SOURCE_DIR}/tools/open-guide ${PROJECT_BINARY_DIR}/open-guide @ONLY)
install(PROGRAMS ${PROJECT_SOURCE_DIR}/tools/run-with-simulator ${PROJECT_BINARY_DIR}/open-guide
    DESTINATION ${quorvane_launcher_dir})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${quorvane_desktop_id}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Manual pages. scdoc dates them from SOURCE_DATE_EPOCH when it is set (the package
# build sets it from debian/changelog), so that two builds write the same pages.
find_program(QUORVANE_SCDOC scdoc)
if(NOT QUORVANE_SCDOC)
    message(FATAL_ERROR "scdoc writes the manual pages; install it (Debian: apt-get install scdoc)")
endif()
set(quorvane_manual_pages)
foreach(page quorvane.1 quorvane-unitsim.1)
    set(source ${PROJECT_SOURCE_DIR}/docs/man/${page}.scd)
    set(output ${PROJECT_BINARY_DIR}/man/${page})
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
        COMMAND ${QUORVANE_SCDOC} < ${source} > ${output}
        DEPENDS ${source}
        COMMENT "Writing the manual page ${page}")
    list(APPEND quorvane_manual_pages ${output})
endforeach()
add_custom_target(quorvane_manual_pages ALL DEPENDS ${quorvane_manual_pages})
install(FILES ${quorvane_manual_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The installer's guide as web pages beside its pictures.
find_program(QUORVANE_PANDOC pandoc)
if(NOT QUORVANE_PANDOC)
    message(FATAL_ERROR "pandoc writes the guide's web pages; install it (Debian: apt-get install pandoc)")
endif()
set(quorvane_guide_pages)
foreach(language en ja)
    set(name guide)
    if(NOT language STREQUAL en)
        set(name guide.${language})
    endif()
    set(source ${PROJECT_SOURCE_DIR}/docs/${name}.md)
    set(output ${PROJECT_BINARY_DIR}/guide/${name}.html)
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${QUORVANE_PANDOC} --standalone --from=gfm --to=html5 --shift-heading-level-by=-1 --metadata=lang:${language}
            --css=guide.css --lua-filter=${PROJECT_SOURCE_DIR}/docs/guide-links.lua
            --output=${output} ${source}
        DEPENDS ${source} ${PROJECT_SOURCE_DIR}/docs/guide-links.lua
        COMMENT "Writing the guide's web page ${name}.html"
        VERBATIM)
    list(APPEND quorvane_guide_pages ${output})
endforeach()
add_custom_target(quorvane_guide ALL DEPENDS ${quorvane_guide_pages})
install(FILES ${quorvane_guide_pages} ${PROJECT_SOURCE_DIR}/docs/guide.css
    DESTINATION ${CMAKE_INSTALL_DATADIR}/quorvane/guide)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/images/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quorvane/guide/images
    FILES_MATCHING PATTERN "*.png")
