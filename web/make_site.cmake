# Puts the site together: cmake -DSITE=... -DPROGRAM_DIR=... -DWEB_DIR=... -DRESOURCES=...
#   -P make_site.cmake
# The service worker's cache is named after the content of every file it serves, so any
# change to the game gives a new name.
set(program_files kirno.js kirno.wasm kirno.data)
set(web_files index.html manifest.webmanifest)
set(icons icon192.png icon256.png icon512.png)

file(MAKE_DIRECTORY ${SITE})
foreach(f ${program_files})
    file(COPY_FILE ${PROGRAM_DIR}/${f} ${SITE}/${f} ONLY_IF_DIFFERENT)
endforeach()
foreach(f ${web_files})
    file(COPY_FILE ${WEB_DIR}/${f} ${SITE}/${f} ONLY_IF_DIFFERENT)
endforeach()
foreach(f ${icons})
    if(NOT EXISTS ${RESOURCES}/${f})
        message(FATAL_ERROR "the icon ${RESOURCES}/${f} is missing: build the host first")
    endif()
    file(COPY_FILE ${RESOURCES}/${f} ${SITE}/${f} ONLY_IF_DIFFERENT)
endforeach()

# The worker keeps what the page loads; the larger icons are fetched by the browser itself
# when the game is put on the home screen.
set(cached_files ${web_files} ${program_files} icon192.png)
set(hashes "")
set(listed "'./'")
foreach(f ${web_files} ${program_files} ${icons})
    file(SHA256 ${SITE}/${f} h)
    string(APPEND hashes "${h}")
endforeach()
foreach(f ${cached_files})
    string(APPEND listed ", '${f}'")
endforeach()
file(READ ${WEB_DIR}/sw.js worker)
string(APPEND hashes "${worker}")
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 KIRNO_SITE_VERSION)
set(KIRNO_SITE_FILES ${listed})
configure_file(${WEB_DIR}/sw.js ${SITE}/sw.js @ONLY)
