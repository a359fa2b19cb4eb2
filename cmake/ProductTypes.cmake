# The converter models the program serves, from src/common/ProductTypes.def, the list the program's product table
# is built from.
set(TESSARAN_PRODUCT_TYPES_FILE "${CMAKE_CURRENT_LIST_DIR}/../src/common/ProductTypes.def")

# Sets out to the product types, ascending, and out_ranges to them as the list writes them ("0-27", ..., "400").
function(tessaran_product_types out out_ranges)
    file(STRINGS "${TESSARAN_PRODUCT_TYPES_FILE}" lines REGEX "^PRODUCT_TYPES\\(")
    set(types "")
    set(ranges "")
    foreach(line IN LISTS lines)
        if(NOT line MATCHES "^PRODUCT_TYPES\\(([0-9]+), *([0-9]+)\\)$")
            message(FATAL_ERROR "${TESSARAN_PRODUCT_TYPES_FILE}: not a range of product types: ${line}")
        endif()
        set(first ${CMAKE_MATCH_1})
        set(last ${CMAKE_MATCH_2})
        foreach(type RANGE ${first} ${last})
            list(APPEND types ${type})
        endforeach()
        if(first EQUAL last)
            list(APPEND ranges ${first})
        else()
            list(APPEND ranges ${first}-${last})
        endif()
    endforeach()
    set(${out} ${types} PARENT_SCOPE)
    set(${out_ranges} ${ranges} PARENT_SCOPE)
endfunction()

# Stops the configuration when the product type is not one of the models, written in decimal as the list writes it
# (no sign, no leading zero, no blank).
function(tessaran_check_product_type type)
    tessaran_product_types(types ranges)
    if(NOT type IN_LIST types)
        list(JOIN ranges ", " known)
        message(FATAL_ERROR "PRODUCT_TYPE \"${type}\" is not a model of this program: the models are the product "
                            "types ${known}.")
    endif()
endfunction()
