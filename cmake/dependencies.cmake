# The header-only libraries are linked into a folder of the build, because the host's own include folder must stay off
# the cross compiler's path.
set(header_only "${PROJECT_BINARY_DIR}/header-only")
file(MAKE_DIRECTORY "${header_only}")
foreach(library fmt nlohmann)
    file(CREATE_LINK "/usr/include/${library}" "${header_only}/${library}" SYMBOLIC)
endforeach()
add_library(header_only INTERFACE)
target_include_directories(header_only SYSTEM INTERFACE "${header_only}")
target_compile_definitions(header_only INTERFACE JSON_USE_IMPLICIT_CONVERSIONS=0)

add_library(libgcrypt INTERFACE)
target_link_libraries(libgcrypt INTERFACE gcrypt $<$<PLATFORM_ID:Windows>:gpg-error ws2_32>)

if(NOT WIN32)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(desktop REQUIRED IMPORTED_TARGET webkit2gtk-4.1 icu-uc)
endif()
