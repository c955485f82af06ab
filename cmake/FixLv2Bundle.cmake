# Mends the LV2 bundle that JUCE 7.0.5 has just written:
#   cmake -DBUNDLE=<dir of the .lv2 bundle> -P FixLv2Bundle.cmake
# - Its writer puts a choice's scale points at the normalised values i/(N-1),
#   while the wrapper reads what a host sends as the choice index: each point
#   gets its index back.
# - It writes a preset for every program, and the one program has no name:
#   hosts would list an empty entry that does nothing.
# Running it again on a mended bundle changes nothing.
cmake_minimum_required(VERSION 3.22)

if(NOT IS_DIRECTORY "${BUNDLE}")
    message(FATAL_ERROR "FixLv2Bundle: no bundle at '${BUNDLE}'")
endif()

# Copies the rdf:value of each scale point in 'points' as its index; the
# parameter's range (in 'statement') must be 0 to the last index.
function(ostrel_number_scale_points statement points outVar)
    set(result "")
    set(index 0)

    while(TRUE)
        string(FIND "${points}" "rdf:value " at)
        if(at EQUAL -1)
            break()
        endif()

        math(EXPR at "${at} + 10")
        string(SUBSTRING "${points}" 0 ${at} before)
        string(SUBSTRING "${points}" ${at} -1 points)
        string(FIND "${points}" " " numberEnd)
        string(SUBSTRING "${points}" ${numberEnd} -1 points)
        string(APPEND result "${before}${index}")
        math(EXPR index "${index} + 1")
    endwhile()

    math(EXPR last "${index} - 1")
    if(NOT statement MATCHES "lv2:minimum 0 ;" OR NOT statement MATCHES "lv2:maximum ${last}[\t ]*;")
        message(FATAL_ERROR "FixLv2Bundle: scale points of a parameter whose range is not 0 to ${last}")
    endif()

    set(${outVar} "${result}${points}" PARENT_SCOPE)
endfunction()

file(READ "${BUNDLE}/dsp.ttl" rest)
set(dsp "")

while(TRUE)
    string(FIND "${rest}" "lv2:scalePoint" at)
    if(at EQUAL -1)
        break()
    endif()

    string(SUBSTRING "${rest}" 0 ${at} head)
    string(SUBSTRING "${rest}" ${at} -1 rest)
    string(FIND "${rest}" " .\n" end)
    string(SUBSTRING "${rest}" 0 ${end} points)
    string(SUBSTRING "${rest}" ${end} -1 rest)

    # The parameter's statement starts after the blank line before it.
    string(FIND "${head}" "\n\n" statementStart REVERSE)
    string(SUBSTRING "${head}" ${statementStart} -1 statement)

    ostrel_number_scale_points("${statement}" "${points}" points)
    string(APPEND dsp "${head}${points}")
endwhile()

string(APPEND dsp "${rest}")
file(WRITE "${BUNDLE}/dsp.ttl" "${dsp}")

file(READ "${BUNDLE}/manifest.ttl" manifest)
string(REGEX REPLACE
    "<[^>\n]*>\n\ta pset:Preset ;\n\tlv2:appliesTo <[^>\n]*> ;\n\trdfs:label \"\" ;\n\tstate:state [^\n]*\n\n?"
    "" manifest "${manifest}")
file(WRITE "${BUNDLE}/manifest.ttl" "${manifest}")
