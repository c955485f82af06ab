# JUCE 7 on Linux scans the folders JUCE_FONT_PATH names instead of the system's, so a test can run on the
# fonts of the Debian packages it names, whatever else the machine has. A test that needs a face no folder
# holds skips and names the package.
set(OSTREL_LIBERATION_FONTS /usr/share/fonts/truetype/liberation2
    CACHE PATH "Folder of fonts-liberation2's fonts, for the tests on font sets with Liberation Sans")

function(ostrel_discover_tests_on_font_set target filter set folders)
    # JUCE also splits the folders at commas, which CMake leaves alone.
    list(JOIN folders "," path)
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
        TEST_PREFIX "${set}:" TEST_FILTER "${filter}" TEST_LIST ${target}_${set}_TESTS
        PROPERTIES ENVIRONMENT "JUCE_FONT_PATH=${path}")
endfunction()

# Runs the tests the filter selects once on each font set, named "<set>:<test>": DejaVu alone, as on a
# machine without the open faces; the open faces the set-up installs; and Liberation Sans, which JUCE then
# takes for its default sans-serif, beside them and in their place.
function(ostrel_discover_font_set_tests target filter)
    set(dejavu /usr/share/fonts/truetype/dejavu) # fonts-dejavu-core, fonts-dejavu-extra
    set(open ${dejavu} /usr/share/fonts/truetype/adf /usr/share/fonts/truetype/quicksand)

    ostrel_discover_tests_on_font_set(${target} "${filter}" onlyDejaVu "${dejavu}")
    ostrel_discover_tests_on_font_set(${target} "${filter}" openFaces "${open}")
    ostrel_discover_tests_on_font_set(${target} "${filter}" liberationBeside "${open};${OSTREL_LIBERATION_FONTS}")
    ostrel_discover_tests_on_font_set(${target} "${filter}" liberationInPlace "${dejavu};${OSTREL_LIBERATION_FONTS}")
endfunction()
