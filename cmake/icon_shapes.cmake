# Installs the pinned icon shapes beside their package.json, once, and tells the baker where they are.
set(icon_folder "${PROJECT_SOURCE_DIR}/tools/icons")
set(DW_ICON_SHAPES "${icon_folder}/node_modules/@iconify-json/game-icons/icons.json")
set(icon_stamp "${icon_folder}/node_modules/installed.json")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${icon_folder}/package.json")

if(NOT EXISTS "${DW_ICON_SHAPES}" OR "${icon_folder}/package.json" IS_NEWER_THAN "${icon_stamp}")
    find_program(NPM npm REQUIRED)
    message(STATUS "Installing the icon shapes")
    execute_process(COMMAND "${NPM}" install --no-package-lock --no-audit --no-fund --ignore-scripts --loglevel=error
                    WORKING_DIRECTORY "${icon_folder}" RESULT_VARIABLE npm_result)
    if(NOT npm_result EQUAL 0)
        message(FATAL_ERROR "npm could not fetch the icon shapes that tools/icons/package.json pins (its own message "
                            "is above). The first build needs the npm registry once; behind a proxy, give npm its "
                            "proxy and certificate with `npm config set`. Then run the same command again.")
    endif()
    file(TOUCH "${icon_stamp}")
endif()
