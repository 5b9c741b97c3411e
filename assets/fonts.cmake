# Fonts: Nunito and Russo One from their published web-font packages (npm, SIL Open Font License). Each face
# ships as per-script subsets; tools/fonts/merge_subsets.py merges latin, latin-ext and cyrillic into one TTF.
find_program(BRIMVALE_NPM npm REQUIRED)
# The merge needs Debian's python3 with python3-fonttools, not whatever python3 comes first on PATH.
find_program(BRIMVALE_FONT_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

set(font_tools ${CMAKE_SOURCE_DIR}/tools/fonts)
set(npm_prefix ${CMAKE_BINARY_DIR}/npm-fonts)
set(npm_stamp ${npm_prefix}/installed.stamp)
add_custom_command(OUTPUT ${npm_stamp}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${npm_prefix}
    COMMAND ${CMAKE_COMMAND} -E copy ${font_tools}/package.json ${font_tools}/package-lock.json ${npm_prefix}
    COMMAND ${BRIMVALE_NPM} ci --prefix ${npm_prefix} --no-audit --no-fund --ignore-scripts --loglevel=error
    COMMAND ${CMAKE_COMMAND} -E touch ${npm_stamp}
    DEPENDS ${font_tools}/package.json ${font_tools}/package-lock.json
    COMMENT "Installing the font packages" VERBATIM)

# brimvale_font(output package file-stem weight)
set(font_outputs)
function(brimvale_font output package stem weight)
    set(files ${npm_prefix}/node_modules/@fontsource/${package}/files)
    set(subsets)
    foreach(script latin latin-ext cyrillic)
        list(APPEND subsets ${files}/${stem}-${script}-${weight}-normal.woff2)
    endforeach()
    add_custom_command(OUTPUT ${BRIMVALE_ASSET_DIR}/${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${BRIMVALE_ASSET_DIR}/fonts/${package}
        COMMAND ${BRIMVALE_FONT_PYTHON} ${font_tools}/merge_subsets.py ${BRIMVALE_ASSET_DIR}/${output} ${subsets}
        DEPENDS ${npm_stamp} ${font_tools}/merge_subsets.py
        COMMENT "Merging font ${output}" VERBATIM)
    set(font_outputs ${font_outputs} ${BRIMVALE_ASSET_DIR}/${output} PARENT_SCOPE)
endfunction()

# The licence travels with the faces.
foreach(package nunito russo-one)
    add_custom_command(OUTPUT ${BRIMVALE_ASSET_DIR}/fonts/${package}/OFL.txt
        COMMAND ${CMAKE_COMMAND} -E copy ${npm_prefix}/node_modules/@fontsource/${package}/LICENSE
            ${BRIMVALE_ASSET_DIR}/fonts/${package}/OFL.txt
        DEPENDS ${npm_stamp} VERBATIM)
    list(APPEND font_outputs ${BRIMVALE_ASSET_DIR}/fonts/${package}/OFL.txt)
endforeach()

brimvale_font(fonts/nunito/Nunito-Regular.ttf nunito nunito 400)
brimvale_font(fonts/nunito/Nunito-Bold.ttf nunito nunito 700)
brimvale_font(fonts/russo-one/RussoOne-Regular.ttf russo-one russo-one 400)

# Chinese, Japanese and Korean: Noto Sans CJK from Debian's fonts-noto-cjk (SIL Open Font License), one face
# of the collection per language so each draws its own glyph forms, cut to the characters that language's
# catalog, the hero names and the language names use. They stand in for what Nunito and Russo One lack.
set(noto_cjk /usr/share/fonts/opentype/noto)
foreach(weight Regular Bold)
    if(NOT EXISTS ${noto_cjk}/NotoSansCJK-${weight}.ttc)
        message(FATAL_ERROR "${noto_cjk}/NotoSansCJK-${weight}.ttc is missing: install fonts-noto-cjk")
    endif()
endforeach()
set(localization_dir ${CMAKE_CURRENT_SOURCE_DIR}/localization)
# language code, face index in the collection, output stem
foreach(face "zh-Hans;2;NotoSansCJKsc" "ja;0;NotoSansCJKjp" "ko;1;NotoSansCJKkr")
    list(GET face 0 code)
    list(GET face 1 index)
    list(GET face 2 stem)
    set(texts ${CMAKE_CURRENT_SOURCE_DIR}/data/hero-names.tsv ${font_tools}/language-names.txt)
    if(EXISTS ${localization_dir}/${code}.json)
        list(APPEND texts ${localization_dir}/${code}.json)
    endif()
    foreach(weight Regular Bold)
        set(output fonts/noto-cjk/${stem}-${weight}.otf)
        add_custom_command(OUTPUT ${BRIMVALE_ASSET_DIR}/${output}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${BRIMVALE_ASSET_DIR}/fonts/noto-cjk
            COMMAND ${BRIMVALE_FONT_PYTHON} ${font_tools}/subset_cjk.py ${BRIMVALE_ASSET_DIR}/${output}
                ${noto_cjk}/NotoSansCJK-${weight}.ttc ${index} ${texts}
            DEPENDS ${font_tools}/subset_cjk.py ${texts}
            COMMENT "Cutting font ${output}" VERBATIM)
        list(APPEND font_outputs ${BRIMVALE_ASSET_DIR}/${output})
    endforeach()
endforeach()
# Every font folder carries its licence as OFL.txt; Debian's copyright file holds the whole SIL Open Font
# License of Noto Sans CJK.
add_custom_command(OUTPUT ${BRIMVALE_ASSET_DIR}/fonts/noto-cjk/OFL.txt
    COMMAND ${CMAKE_COMMAND} -E make_directory ${BRIMVALE_ASSET_DIR}/fonts/noto-cjk
    COMMAND ${CMAKE_COMMAND} -E copy /usr/share/doc/fonts-noto-cjk/copyright ${BRIMVALE_ASSET_DIR}/fonts/noto-cjk/OFL.txt
    VERBATIM)
list(APPEND font_outputs ${BRIMVALE_ASSET_DIR}/fonts/noto-cjk/OFL.txt)

add_custom_target(brimvale_font_assets DEPENDS ${font_outputs})
add_dependencies(brimvale_assets brimvale_font_assets)
