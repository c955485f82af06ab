# Mends the LV2 bundle that JUCE 7.0.5 has just written:
#   cmake -DBUNDLE=<dir of the .lv2 bundle> -P FixLv2Bundle.cmake
# - Its writer puts a choice's scale points at the normalised values i/(N-1),
#   while the wrapper reads what a host sends as the choice index: each point
#   gets its index back.
# - It types the plug-in lv2:Plugin only; hosts that sort by class file it
#   with the compressors once it is an lv2:CompressorPlugin too.
# - An empty author homepage or e-mail becomes a link to dsp.ttl itself.
# - It writes a preset for every program, whose state only selects that
#   program; selecting the one program does nothing, so hosts would list a
#   preset that does nothing.
# Text it does not know how to mend stops the build. Running it again on a
# mended bundle changes nothing.
cmake_minimum_required(VERSION 3.22)

if(NOT IS_DIRECTORY "${BUNDLE}")
    message(FATAL_ERROR "FixLv2Bundle: no bundle at '${BUNDLE}'")
endif()

function(ostrel_read_ttl name outVar)
    if(NOT EXISTS "${BUNDLE}/${name}")
        message(FATAL_ERROR "FixLv2Bundle: no ${name} in '${BUNDLE}'")
    endif()

    file(READ "${BUNDLE}/${name}" text)
    set(${outVar} "${text}" PARENT_SCOPE)
endfunction()

# Leaves the file's time alone when nothing changed.
function(ostrel_write_ttl name text)
    file(READ "${BUNDLE}/${name}" old)

    if(NOT old STREQUAL text)
        file(WRITE "${BUNDLE}/${name}" "${text}")
    endif()
endfunction()

# Copies the rdf:value of each scale point in 'points' as its index; the
# parameter's range (in 'statement') must be 0 to the last index.
function(ostrel_number_scale_points statement points outVar)
    string(STRIP "${statement}" statement)
    string(REGEX MATCH "^[^\n]*" subject "${statement}")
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
        if(numberEnd EQUAL -1)
            message(FATAL_ERROR "FixLv2Bundle: a scale point of ${subject} whose value does not end")
        endif()

        string(SUBSTRING "${points}" ${numberEnd} -1 points)
        string(APPEND result "${before}${index}")
        math(EXPR index "${index} + 1")
    endwhile()

    math(EXPR last "${index} - 1")
    if(index EQUAL 0 OR NOT statement MATCHES "lv2:minimum 0 ;" OR NOT statement MATCHES "lv2:maximum ${last}[\t ]*;")
        message(FATAL_ERROR "FixLv2Bundle: ${subject} has ${index} scale points, but its range is not 0 to ${last}")
    endif()

    set(${outVar} "${result}${points}" PARENT_SCOPE)
endfunction()

function(ostrel_number_choices text outVar)
    set(rest "${text}")
    set(result "")
    set(choices 0)

    while(TRUE)
        string(FIND "${rest}" "lv2:scalePoint" at)
        if(at EQUAL -1)
            break()
        endif()

        string(SUBSTRING "${rest}" 0 ${at} head)
        string(SUBSTRING "${rest}" ${at} -1 rest)
        string(FIND "${rest}" " .\n" end)
        if(end EQUAL -1)
            message(FATAL_ERROR "FixLv2Bundle: scale points without the end of their statement in dsp.ttl")
        endif()

        string(SUBSTRING "${rest}" 0 ${end} points)
        string(SUBSTRING "${rest}" ${end} -1 rest)

        # The parameter's statement starts after the blank line before it.
        string(FIND "${head}" "\n\n" statementStart REVERSE)
        string(SUBSTRING "${head}" ${statementStart} -1 statement)

        ostrel_number_scale_points("${statement}" "${points}" points)
        string(APPEND result "${head}${points}")
        math(EXPR choices "${choices} + 1")
    endwhile()

    # The plug-in has choice parameters: none means the writer's text changed.
    if(choices EQUAL 0)
        message(FATAL_ERROR "FixLv2Bundle: no choice parameter with scale points in dsp.ttl")
    endif()

    set(${outVar} "${result}${rest}" PARENT_SCOPE)
endfunction()

function(ostrel_add_compressor_class text outVar)
    set(juceType "\n\ta lv2:Plugin ;\n")
    set(mendedType "\n\ta lv2:Plugin , lv2:CompressorPlugin ;\n")
    string(FIND "${text}" "${mendedType}" mended)

    if(mended EQUAL -1)
        string(FIND "${text}" "${juceType}" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "FixLv2Bundle: no plug-in typed lv2:Plugin in dsp.ttl")
        endif()

        string(REPLACE "${juceType}" "${mendedType}" text "${text}")
    endif()

    set(${outVar} "${text}" PARENT_SCOPE)
endfunction()

function(ostrel_drop_empty_author_links text outVar)
    string(REGEX REPLACE "\t\tfoaf:(homepage|mbox) <> ;\n" "" text "${text}")

    if(text MATCHES "<>")
        message(FATAL_ERROR "FixLv2Bundle: an empty link other than the author's in dsp.ttl")
    endif()

    set(${outVar} "${text}" PARENT_SCOPE)
endfunction()

function(ostrel_drop_program_presets text outVar)
    string(CONCAT preset
        "<[^>\n]*>\n\ta pset:Preset ;\n\tlv2:appliesTo <[^>\n]*> ;\n\trdfs:label \"[^\"\n]*\" ;\n"
        "\tstate:state \\[ <[^>\n]*:Program> \"[0-9]+\"\\^\\^xsd:int ; \\] \\.\n\n?")
    string(REGEX REPLACE "${preset}" "" text "${text}")

    if(text MATCHES "pset:Preset")
        message(FATAL_ERROR "FixLv2Bundle: manifest.ttl lists a preset that does more than select a program")
    endif()

    set(${outVar} "${text}" PARENT_SCOPE)
endfunction()

ostrel_read_ttl(dsp.ttl dsp)
ostrel_number_choices("${dsp}" dsp)
ostrel_add_compressor_class("${dsp}" dsp)
ostrel_drop_empty_author_links("${dsp}" dsp)
ostrel_write_ttl(dsp.ttl "${dsp}")

ostrel_read_ttl(manifest.ttl manifest)
ostrel_drop_program_presets("${manifest}" manifest)
ostrel_write_ttl(manifest.ttl "${manifest}")
