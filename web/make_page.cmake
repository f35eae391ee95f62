# Puts the page together: the template alocare-verifica.html.in with its version and, in place of
# the line <!-- alocare_verifica.js -->, the script of the WebAssembly build inside a <script>
# element. Run by CMake in script mode with TEMPLATE, SCRIPT, VERSION and OUTPUT.
#
# The script runs in a function of its own, on the page's Module object and with no `fetch` at
# hand: it then decodes the module from the base64 text it holds, where it would otherwise
# fetch its own data: address first, a request that the page's policy refuses.
file(READ ${TEMPLATE} page)
file(READ ${SCRIPT} script)
# The script ends at the first "</script" of its text: it must hold none.
string(FIND "${script}" "</script" closing)
if(NOT closing EQUAL -1)
  message(FATAL_ERROR "${SCRIPT} holds </script and cannot be put inside the page")
endif()
string(REPLACE "@ALOCARE_VERSION@" "${VERSION}" page "${page}")
string(REPLACE "<!-- alocare_verifica.js -->" "<script>\n(function (fetch) {\nvar Module = window.Module;\n${script}\n})();\n</script>" page "${page}")
file(WRITE ${OUTPUT} "${page}")
