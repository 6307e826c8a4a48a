# Puts the site together: cmake -DSITE=... -DPROGRAM_DIR=... -DWEB_DIR=... -DRESOURCES=...
#   -P make_site.cmake
# The service worker's cache is named after the content of every file it serves, so any
# change to the game gives a new name.
# The program with the first screens' resources, and the rest of the resources with their
# loader, which the page loads after the first frame.
set(program_files kirno.js kirno.wasm kirno.data kirno-rest.js kirno-rest.data)
# The editor's judge, loaded by its worker when the editor judges a level.
set(judge_files kirno-judge.js kirno-judge.wasm kirno-judge.data)
set(web_files index.html manifest.webmanifest judge_worker.js)
set(icons icon192.png icon256.png icon512.png icon_maskable512.png)

file(MAKE_DIRECTORY ${SITE})
foreach(f ${program_files} ${judge_files})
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

# The worker keeps every file the page and the judge load; the larger icons are fetched by
# the browser itself when the game is put on the home screen.
set(cached_files ${web_files} ${program_files} ${judge_files} icon192.png)
set(hashes "")
set(listed "'./'")
foreach(f ${web_files} ${program_files} ${judge_files} ${icons})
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
