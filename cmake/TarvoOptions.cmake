# Build options every target of ours links: warnings, and sanitizers when asked for.
option(TARVO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

add_library(tarvo_options INTERFACE)
target_compile_features(tarvo_options INTERFACE cxx_std_20)
target_compile_options(tarvo_options INTERFACE -Wall -Wextra)
# g++ 12 reports false -Wrestrict and -Wmaybe-uninitialized warnings inside libstdc++'s string
# and variant code at -O2 and above.
target_compile_options(tarvo_options INTERFACE
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<NOT:$<CONFIG:Debug>>>:-Wno-restrict -Wno-maybe-uninitialized>)
if(TARVO_SANITIZE)
    target_compile_options(tarvo_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                   -fno-sanitize-recover=undefined)
    target_link_options(tarvo_options INTERFACE -fsanitize=address,undefined)
endif()
