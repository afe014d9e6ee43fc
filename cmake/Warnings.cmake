# Warnings are errors on our own code; third-party headers come in as SYSTEM.
# GCC 12 reports -Wrestrict inside libstdc++'s string concatenation at -O2
# (a known false positive), so that one check is left out.
function(fernhollow_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    -Wno-missing-field-initializers
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>)
endfunction()
