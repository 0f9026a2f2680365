# SPDX-License-Identifier: GPL-3.0-or-later
# The program's one icon drawing: the window icon and the desktop's icons are all rendered from it at
# build time, so they cannot drift apart.
set(SELVANE_ICON_SVG ${CMAKE_CURRENT_LIST_DIR}/selvane.svg)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(IMAGEMAGICK_CONVERT convert REQUIRED)

# The drawing as a square PNG of `size` pixels.
function(selvane_icon_png size output)
    add_custom_command(OUTPUT ${output}
        COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${output} ${SELVANE_ICON_SVG}
        DEPENDS ${SELVANE_ICON_SVG} VERBATIM)
endfunction()

# The drawing as a Windows icon file holding one image per size, the first size first.
function(selvane_icon_ico output)
    set(pngs)
    foreach(size ${ARGN})
        set(png ${output}-${size}.png)
        selvane_icon_png(${size} ${png})
        list(APPEND pngs ${png})
    endforeach()
    add_custom_command(OUTPUT ${output} COMMAND ${IMAGEMAGICK_CONVERT} ${pngs} ${output} DEPENDS ${pngs} VERBATIM)
endfunction()
