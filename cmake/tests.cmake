find_package(GTest REQUIRED)
include(GoogleTest)

deepwick_module(tests/drive LAYER game GROUP drive)
deepwick_program(deepwick-drive tests/drive/main.cpp GROUPS drive)
deepwick_program(deepwick-demo tests/demo/main.cpp)

deepwick_layer(test "-O0" GTest::gmock <gtest/gtest.h> <gmock/gmock.h>)
target_compile_definitions(test_layer INTERFACE DEEPWICK_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
file(GLOB suites RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS tests/*)
list(REMOVE_ITEM suites tests/drive)
foreach(suite ${suites})
    deepwick_module(${suite} LAYER test GROUP tests)
endforeach()
deepwick_program(deepwick-tests tests/main.cpp GROUPS tests drive bake)
target_link_libraries(deepwick-tests PRIVATE GTest::gmock)
gtest_discover_tests(deepwick-tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)

file(GLOB_RECURSE scenarios RELATIVE ${CMAKE_SOURCE_DIR}/tests/scenarios CONFIGURE_DEPENDS tests/scenarios/*.txt)
foreach(scenario ${scenarios})
    add_test(NAME scenario/${scenario} COMMAND deepwick-drive run ${CMAKE_SOURCE_DIR}/tests/scenarios/${scenario})
    set_tests_properties(scenario/${scenario} PROPERTIES TIMEOUT 600)
endforeach()

add_test(NAME campaign COMMAND deepwick-drive --seed 1 campaign)
set_tests_properties(campaign PROPERTIES LABELS long TIMEOUT 900)

# Short runs of the trials; docs/development.md has the long ones.
add_test(NAME monkey/new COMMAND deepwick-drive monkey 300)
add_test(NAME monkey/late COMMAND deepwick-drive monkey 300 late)
add_test(NAME fuzz COMMAND deepwick-drive fuzz 40)
add_test(NAME kills COMMAND deepwick-drive kills 5)
add_test(NAME panels COMMAND deepwick-drive panels ${CMAKE_BINARY_DIR}/panels)
# The pictures look for raw keys, which the content decides: a release run is enough.
set_tests_properties(panels PROPERTIES LABELS long TIMEOUT 900)
add_test(NAME play_help COMMAND ${CMAKE_SOURCE_DIR}/tests/play_help.sh $<TARGET_FILE:deepwick>)
add_test(NAME real_window COMMAND xvfb-run -a -s "-screen 0 1280x720x24"
                                  ${CMAKE_SOURCE_DIR}/tests/real_window.sh $<TARGET_FILE:deepwick>)
