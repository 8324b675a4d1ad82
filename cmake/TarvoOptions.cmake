# Build options every target of ours links: warnings, and sanitizers when asked for.
option(TARVO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

add_library(tarvo_options INTERFACE)
target_compile_features(tarvo_options INTERFACE cxx_std_20)
target_compile_options(tarvo_options INTERFACE -Wall -Wextra)
if(TARVO_SANITIZE)
    target_compile_options(tarvo_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                   -fno-sanitize-recover=undefined)
    target_link_options(tarvo_options INTERFACE -fsanitize=address,undefined)
endif()
